// What POSIX lets other programs do with a file held open: anything.

#include "support/test_support.h"

namespace quorvex::testing {

bool SystemReplacesFilesHeldOpen() { return true; }

bool SystemHasShareModes() { return false; }

}  // namespace quorvex::testing
