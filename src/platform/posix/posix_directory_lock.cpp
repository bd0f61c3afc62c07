// The lock of a *.MSG directory on POSIX: an exclusive flock on the
// directory itself, held by its open descriptor.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_errors.h"
#include "platform/posix/posix_paths.h"

namespace quorvex::platform {

namespace {

// Closing the descriptor lets the lock go.
class DirectoryFlock final : public HeldLock {
 public:
  explicit DirectoryFlock(int fd) : fd_(fd) {}
  ~DirectoryFlock() override { ::close(fd_); }
  DirectoryFlock(const DirectoryFlock&) = delete;
  DirectoryFlock& operator=(const DirectoryFlock&) = delete;

 private:
  int fd_;
};

}  // namespace

SystemError PosixEnvironment::TryLockDirectory(std::string_view directory, std::unique_ptr<HeldLock>& lock) {
  lock.reset();
  const std::string resolved = ResolvePath(directory);
  int fd;
  do {
    fd = ::open(resolved.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return PathErrorOfErrno(errno, resolved);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK || err == EINTR ? kErrorLockViolation : ErrorOfErrno(err);
  }
  lock = std::make_unique<DirectoryFlock>(fd);
  return kNoError;
}

}  // namespace quorvex::platform
