/*
 * Takes an exclusive lock through a descriptor that AreaLock keeps in fd_. Both public lock calls
 * go through Take, which lets the old lock go, opens the path and repeats the given attempt for as
 * long as the file-wide lockWait allows. Release closes the descriptor, and the lock goes with it.
 */
#include "platform/area_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/paths.h"

namespace quorvex::platform {

namespace {

constexpr std::chrono::milliseconds kDefaultWait{30'000};
constexpr std::chrono::milliseconds kRetry{100};

std::chrono::milliseconds lockWait = kDefaultWait;

int OpenForLock(std::string_view path, int flags) {
  const std::string resolved = ResolvePath(path);
  int fd;
  do {
    // With O_CLOEXEC a program started by exec does not inherit the descriptor, which would
    // otherwise keep the lock alive after Release.
    fd = ::open(resolved.c_str(), flags | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool TryFirstByte(int fd) {
  // The braces zero l_pid, which F_OFD_SETLK requires.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool TryWholeFile(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// Tries until the wait is over; false when the lock was not had.
bool TryWithin(int fd, bool (*attempt)(int)) {
  const auto giveUp = std::chrono::steady_clock::now() + lockWait;
  for (;;) {
    if (attempt(fd)) return true;
    // These codes mean the lock is held elsewhere or the call was interrupted; another error would
    // not pass with waiting.
    if (errno != EAGAIN && errno != EACCES && errno != EWOULDBLOCK && errno != EINTR) return false;
    // Checked after the attempt, so a wait of zero still gets one try.
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(kRetry);
  }
}

}  // namespace

bool AreaLock::LockFirstByte(std::string_view path) { return Take(path, O_RDWR, TryFirstByte); }

bool AreaLock::LockDirectory(std::string_view path) { return Take(path, O_RDONLY | O_DIRECTORY, TryWholeFile); }

bool AreaLock::Take(std::string_view path, int openFlags, bool (*attempt)(int)) {
  // Released first, so a failed Take leaves the object holding nothing.
  Release();
  const int fd = OpenForLock(path, openFlags);
  if (fd < 0) return false;
  if (!TryWithin(fd, attempt)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void AreaLock::Release() {
  // Closing the last descriptor of the description releases either lock.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::chrono::milliseconds LockWait() { return lockWait; }

void SetLockWait(std::chrono::milliseconds wait) { lockWait = wait; }

}  // namespace quorvex::platform
