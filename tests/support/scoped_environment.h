#pragma once
// A test environment installed over the current one while it lives: it
// hands every call on to that one, except those it changes, and puts it
// back when it goes. Scoped environments stack, the last made first gone.

#include <cstdlib>

#include "platform/environment.h"
#include "platform/environment_wrapper.h"

namespace quorvex::testing {

class ScopedEnvironment : public platform::EnvironmentWrapper {
 public:
  ScopedEnvironment() : EnvironmentWrapper(platform::CurrentEnvironment()) { platform::InstallEnvironment(this); }
  // Gone out of turn, it would put back an environment that is gone too.
  ~ScopedEnvironment() override {
    if (&platform::CurrentEnvironment() != this) std::abort();
    platform::InstallEnvironment(&target());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
};

}  // namespace quorvex::testing
