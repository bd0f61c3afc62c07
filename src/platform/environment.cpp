/*
 * Keeps one unowned Environment pointer for the whole process; while it is null, callers get the
 * system's environment.
 */
#include "platform/environment.h"

namespace quorvex::platform {

namespace {

Environment* installed = nullptr;

}  // namespace

Environment& CurrentEnvironment() { return installed ? *installed : SystemEnvironment(); }

void InstallEnvironment(Environment* environment) { installed = environment; }

}  // namespace quorvex::platform
