// What Windows lets other programs do with a file held open: what its share
// mode allows, and never put another file under its name.

#include "support/test_support.h"

namespace quorvex::testing {

bool SystemReplacesFilesHeldOpen() { return false; }

bool SystemHasShareModes() { return true; }

}  // namespace quorvex::testing
