#include "platform/posix/posix_environment.h"

namespace quorvex::platform {

namespace {

// Holds nothing, so it costs no memory before the heap figure is taken.
PosixEnvironment systemEnvironment;

}  // namespace

Environment& SystemEnvironment() { return systemEnvironment; }

}  // namespace quorvex::platform
