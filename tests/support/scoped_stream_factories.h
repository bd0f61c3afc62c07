#pragma once
// Puts the standard stream factories back when it goes, for tests that
// replace one of them by hand.

#include "fido/profile.h"
#include "fido/stream_factories.h"

namespace quorvex::testing {

class ScopedStreamFactories {
 public:
  ScopedStreamFactories() = default;
  ~ScopedStreamFactories() { InstallStandardStreamFactories(Profile::os2); }
  ScopedStreamFactories(const ScopedStreamFactories&) = delete;
  ScopedStreamFactories& operator=(const ScopedStreamFactories&) = delete;
};

}  // namespace quorvex::testing
