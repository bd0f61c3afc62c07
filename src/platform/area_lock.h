#pragma once
// The locks that keep two programs off one message area while it is open:
//  - the tossers' lock, an fcntl write lock on byte 0 of a base file (the
//    .sqd or .jhr), taken as an open-file-description lock: it conflicts with
//    the record locks other tossers take, and closing some other descriptor
//    of the same file never drops it;
//  - an exclusive flock on a *.MSG directory, which keeps a second run off.
// A lock held elsewhere is tried again every 100 ms until the wait is over.

#include <chrono>
#include <string_view>

namespace quorvex::platform {

class AreaLock {
 public:
  AreaLock() = default;
  ~AreaLock() { Release(); }
  AreaLock(const AreaLock&) = delete;
  AreaLock& operator=(const AreaLock&) = delete;

  // False when the file cannot be opened for writing or the lock is not had
  // within the wait.
  bool LockFirstByte(std::string_view path);
  // False when the directory cannot be opened or the lock is not had within
  // the wait.
  bool LockDirectory(std::string_view path);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  // Opens the path and tries the lock until the wait is over.
  bool Take(std::string_view path, int openFlags, bool (*attempt)(int));

  int fd_ = -1;
};

// How long a lock is waited for: 30 seconds unless a test set another.
std::chrono::milliseconds LockWait();
void SetLockWait(std::chrono::milliseconds wait);

}  // namespace quorvex::platform
