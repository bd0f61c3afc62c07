#pragma once
// Files of a message base, opened with the profile's access code through
// the platform environment, so that tests can put faults in their way.

#include <memory>
#include <string_view>

#include "fido/buffered_file.h"
#include "fido/profile.h"

namespace quorvex {

// The file opened in a platform open mode; nullptr when it could not be.
std::unique_ptr<BufferedFile> OpenBaseFile(std::string_view name, int mode, const Profile& profile);

}  // namespace quorvex
