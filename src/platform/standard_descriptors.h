#pragma once
// Standard input, output and error that a scheduler or mailer left closed are
// opened on /dev/null, so the next file the run opens can never take
// descriptor 1 and receive the console log.

namespace quorvex::platform {

void OpenClosedStandardDescriptors();

}  // namespace quorvex::platform
