#pragma once
// The lock that keeps a second run off a *.MSG area from its open to its
// close: a lock of this program alone on the directory (no tosser takes
// one), waited for like the tossers' lock of Squish and JAM base files.

#include <memory>
#include <string_view>

#include "platform/environment.h"

namespace quorvex {

class DirectoryLock {
 public:
  // False when the directory cannot be locked, or another run held it for
  // the whole wait.
  bool Take(std::string_view directory);
  void Release() { held_.reset(); }
  bool Held() const { return held_ != nullptr; }

 private:
  std::unique_ptr<platform::HeldLock> held_;
};

}  // namespace quorvex
