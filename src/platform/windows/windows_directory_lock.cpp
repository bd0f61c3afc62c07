// The lock of a *.MSG directory on Windows, which locks no directory as
// such: LockFileEx on the hidden file "quorvex.lck" in it. No tosser takes
// the name for a message. The file is opened to be deleted on close, so it
// goes with the last run that has it open, also when a run ends without
// letting go; one left behind by a system crash is harmless. While a run
// that held it closes it, the name cannot be opened: that too is the lock of
// another run.

#include <string>

#include "platform/separators.h"
#include "platform/windows/windows_environment.h"
#include "platform/windows/windows_handle.h"

namespace quorvex::platform {

namespace {

constexpr char kLockFileName[] = "quorvex.lck";

// Closing the handle lets the lock go.
class LockFileHold final : public HeldLock {
 public:
  explicit LockFileHold(HANDLE handle) : handle_(handle) {}

 private:
  ScopedHandle handle_;
};

std::string LockFilePath(std::string_view directory) {
  std::string path(directory);
  if (!path.empty() && !IsSeparator(path.back()) && path.back() != ':') path += '\\';
  return path + kLockFileName;
}

}  // namespace

SystemError WindowsEnvironment::TryLockDirectory(std::string_view directory, std::unique_ptr<HeldLock>& lock) {
  lock.reset();
  ScopedHandle file(::CreateFileA(LockFilePath(directory).c_str(), GENERIC_READ | GENERIC_WRITE,
                                  kShareAll, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (!file.valid()) {
    // A file whose last holder is closing it refuses every open.
    return ::GetLastError() == ERROR_ACCESS_DENIED ? kErrorLockViolation : LastError();
  }
  OVERLAPPED start{};
  if (!::LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
    return LastError();
  }
  lock = std::make_unique<LockFileHold>(file.release());
  return kNoError;
}

}  // namespace quorvex::platform
