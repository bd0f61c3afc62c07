#pragma once
// The publish of a finished file: it takes its final name, never replacing
// a file of that name, and the new entry is made durable before the name
// counts as given. Where the file system cannot rename without replacing,
// a second name and the removal of the first do instead.

#include <string_view>

#include "platform/environment.h"

namespace quorvex::platform {

// The file at from is under to and durable there; on a failure it is back
// under from, and nothing is under to.
SystemError PublishNoReplace(Environment& environment, std::string_view from, std::string_view to);

}  // namespace quorvex::platform
