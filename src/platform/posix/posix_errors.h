#pragma once
// The DOS and Win32 code of an errno, so the layers above hear the same codes
// on every system.

#include <string>

#include "platform/system_error.h"

namespace quorvex::platform {

// The code of a failed call; EEXIST is a name that is taken (183, as a
// rename, a link or a directory meets it).
SystemError ErrorOfErrno(int err);
// The code of a failed call on the resolved path: ENOENT is 2 (file not
// found) or 3 (a directory of the path is missing).
SystemError PathErrorOfErrno(int err, const std::string& resolved);

}  // namespace quorvex::platform
