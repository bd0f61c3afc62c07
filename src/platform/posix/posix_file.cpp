#include "platform/posix/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_errors.h"
#include "platform/posix/posix_paths.h"

namespace quorvex::platform {

static_assert(sizeof(off_t) == sizeof(std::int64_t), "file positions are 64-bit");

namespace {

bool OpenFlagsOf(int mode, int& flags) {
  switch (mode) {
    case kModeCreate: flags = O_RDWR | O_CREAT | O_TRUNC; return true;
    case kModeReadWrite: flags = O_RDWR; return true;
    case kModeReadOnly: flags = O_RDONLY; return true;
    case kModeWriteOnly: flags = O_WRONLY; return true;
    case kModeCreateNew: flags = O_RDWR | O_CREAT | O_EXCL; return true;
    default: return false;
  }
}

int OpenDescriptor(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A name that exists as written is opened at once; only when it does not is
// it looked up case-insensitively. A file to be made is looked up first, so
// an existing name in another case is used rather than made anew.
int OpenResolved(std::string_view path, int flags, std::string& opened) {
  if (flags & O_CREAT) {
    opened = ResolvePath(path);
    return OpenDescriptor(opened, flags);
  }
  opened = WrittenPath(path);
  const int fd = OpenDescriptor(opened, flags);
  if (fd >= 0 || errno != ENOENT) return fd;
  // The lookup may list a directory, which leaves errno as it will.
  const std::string resolved = ResolvePath(path);
  if (resolved == opened) {
    errno = ENOENT;
    return fd;
  }
  opened = resolved;
  return OpenDescriptor(opened, flags);
}

// 0 for a regular file; what refuses anything else as a file to read.
int NotRegularError(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EACCES;
}

// Only a read-only open can give what is no regular file; it is refused,
// as DOS refuses a directory, so nothing waits on a pipe or reads a device
// without end.
int RefusalOfReadOnly(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? NotRegularError(st) : errno;
}

}  // namespace

SystemError PosixEnvironment::OpenFile(std::string_view path, int mode, std::uint16_t,
                                       std::unique_ptr<File>& file) {
  // The access code asks for share modes, which POSIX does not have.
  file.reset();
  int flags = 0;
  if (!OpenFlagsOf(mode, flags)) return kErrorInvalidParameter;
  const bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
  // A pipe without a writer would hold the open; a regular file ignores the flag.
  if (readOnly) flags |= O_NONBLOCK;
  std::string opened;
  const int fd = OpenResolved(path, flags, opened);
  // A file made new meets a taken name as DOS and Windows say it.
  if (fd < 0) return errno == EEXIST ? kErrorFileExists : PathErrorOfErrno(errno, opened);
  if (readOnly) {
    if (const int refusal = RefusalOfReadOnly(fd)) {
      ::close(fd);
      return ErrorOfErrno(refusal);
    }
  }
  file = std::make_unique<PosixFile>(fd, std::move(opened));
  return kNoError;
}

PosixFile::~PosixFile() { Close(); }

SystemError PosixFile::ReadAt(std::int64_t offset, void* out, std::size_t count, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return kErrorInvalidHandle;
  // A regular file gives fewer bytes than asked only at its end, so one
  // read does: asking again there would only hear the end once more.
  ssize_t n;
  do {
    n = ::pread(fd_, out, count, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return ErrorOfErrno(errno);
  got = static_cast<std::size_t>(n);
  return kNoError;
}

SystemError PosixFile::WriteAt(std::int64_t offset, const void* in, std::size_t count) {
  if (fd_ < 0) return kErrorInvalidHandle;
  if (offset > std::numeric_limits<off_t>::max() - static_cast<std::int64_t>(count)) return kErrorFileTooLarge;
  const auto* bytes = static_cast<const unsigned char*>(in);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd_, bytes + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorOfErrno(errno);
    if (n == 0) return kErrorIoDevice;
    done += static_cast<std::size_t>(n);
  }
  return kNoError;
}

SystemError PosixFile::Size(std::int64_t& size) {
  size = 0;
  if (fd_ < 0) return kErrorInvalidHandle;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return ErrorOfErrno(errno);
  size = st.st_size;
  return kNoError;
}

SystemError PosixFile::Truncate(std::int64_t size) {
  if (fd_ < 0) return kErrorInvalidHandle;
  int result;
  do {
    result = ::ftruncate(fd_, static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  return result == 0 ? kNoError : ErrorOfErrno(errno);
}

SystemError PosixFile::Sync() {
  if (fd_ < 0) return kErrorInvalidHandle;
  // What cannot be synced (a device) says EINVAL: nothing to wait for.
  return ::fsync(fd_) == 0 || errno == EINVAL ? kNoError : ErrorOfErrno(errno);
}

SystemError PosixFile::Close() {
  if (fd_ < 0) return kNoError;
  // Linux releases the descriptor, and with it the lock, even when close
  // reports an error.
  const bool closed = ::close(fd_) == 0 || errno == EINTR;
  fd_ = -1;
  return closed ? kNoError : ErrorOfErrno(errno);
}

SystemError PosixFile::Identity(FileIdentity& identity) {
  if (fd_ < 0) return kErrorInvalidHandle;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return ErrorOfErrno(errno);
  identity = FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return kNoError;
}

SystemError PosixFile::TryLockFirstByte() {
  if (fd_ < 0) return kErrorInvalidHandle;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0) return kNoError;
  const int err = errno;
  return err == EAGAIN || err == EACCES || err == EINTR ? kErrorLockViolation : ErrorOfErrno(err);
}

}  // namespace quorvex::platform
