/*
 * Hands the environment's lock attempt to WaitForLock; a lock held before is released first, even
 * when the new one is refused.
 */
#include "fido/directory_lock.h"

#include "platform/lock_wait.h"

namespace quorvex {

bool DirectoryLock::Take(std::string_view directory) {
  Release();
  platform::Environment& environment = platform::CurrentEnvironment();
  return platform::WaitForLock(environment, [&] { return environment.TryLockDirectory(directory, held_); }) == 0;
}

}  // namespace quorvex
