#include "platform/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/file_identity.h"
#include "platform/paths.h"

namespace quorvex::platform {

static_assert(sizeof(off_t) == sizeof(std::int64_t), "file positions are 64-bit");

namespace {

constexpr std::int64_t kMaxPosition = std::numeric_limits<off_t>::max();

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

// 0 for a regular file; what refuses anything else as a file to read.
int NotRegularError(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EACCES;
}

int OpenFile(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// One read; -1 with errno on failure. A regular file gives fewer bytes than
// asked only at its end.
ssize_t ReadAt(int fd, unsigned char* out, std::size_t count, std::int64_t offset) {
  ssize_t n;
  do {
    n = ::pread(fd, out, count, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  return n;
}

// Writes all count bytes; false with errno when the kernel refused any.
bool WriteAt(int fd, const unsigned char* in, std::size_t count, std::int64_t offset) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd, in + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileStream::FileStream(std::string_view path, int mode, std::uint16_t accessCode) : accessCode_(accessCode) {
  int flags = 0;
  if (!OpenFlagsOf(mode, flags)) {
    Fail(kStatusOpenError, EINVAL);
    return;
  }
  const bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
  // A pipe without a writer would hold the open; a regular file ignores the flag.
  if (readOnly) flags |= O_NONBLOCK;
  const int fd = OpenResolved(path, flags);
  if (fd < 0) {
    Fail(kStatusOpenError, errno);
    return;
  }
  // Only a read-only open can give what is no regular file; it is refused,
  // as DOS refuses a directory, so nothing waits on a pipe or reads a
  // device without end.
  if (readOnly) {
    struct stat st;
    const int err = ::fstat(fd, &st) == 0 ? NotRegularError(st) : errno;
    if (err != 0) {
      ::close(fd);
      Fail(kStatusOpenError, err);
      return;
    }
    knownSize_ = st.st_size;
  }
  fd_ = fd;
}

// A name that exists as written is opened at once; only when it does not is
// it looked up case-insensitively. A file to be made is looked up first, so
// an existing name in another case is used rather than made anew.
int FileStream::OpenResolved(std::string_view path, int flags) {
  if (flags & O_CREAT) {
    realPath_ = ResolvePath(path);
    return OpenFile(realPath_, flags);
  }
  realPath_ = WrittenPath(path);
  int fd = OpenFile(realPath_, flags);
  if (fd >= 0 || errno != ENOENT) return fd;
  const std::string resolved = ResolvePath(path);
  if (resolved == realPath_) return fd;
  realPath_ = resolved;
  fd = OpenFile(realPath_, flags);
  return fd;
}

FileStream::~FileStream() {
  if (fd_ >= 0) Close();
}

std::int32_t FileStream::ReadBeyondBuffer(void* buf, std::int32_t count) {
  if (count <= 0) return 0;
  auto* out = static_cast<unsigned char*>(buf);
  const auto wanted = static_cast<std::size_t>(count);
  const std::size_t got = status_ == kStatusOk ? ReadBuffered(out, wanted) : 0;
  // What was not read is zeros, never what the buffer held before.
  if (got < wanted) std::memset(out + got, 0, wanted - got);
  return static_cast<std::int32_t>(got);
}

std::size_t FileStream::ReadBuffered(unsigned char* out, std::size_t wanted) {
  if (fd_ < 0) {
    Fail(kStatusAccessError, EBADF);
    return 0;
  }
  if (bufferDirty_ && !FlushBuffer()) return 0;
  std::size_t got = 0;
  bool atEnd = false;
  while (got < wanted) {
    const std::int64_t bufferEnd = bufferStart_ + static_cast<std::int64_t>(bufferFill_);
    if (position_ >= bufferStart_ && position_ < bufferEnd) {
      const std::size_t n = std::min(wanted - got, static_cast<std::size_t>(bufferEnd - position_));
      std::memcpy(out + got, buffer_.get() + (position_ - bufferStart_), n);
      got += n;
      position_ += static_cast<std::int64_t>(n);
      continue;
    }
    if (atEnd) break;
    const std::size_t left = wanted - got;
    // A read of a whole block or more goes straight to the caller.
    const bool direct = left >= kReadAheadSize;
    const std::size_t asked = direct ? left : kReadAheadSize;
    const ssize_t n = ReadAt(fd_, direct ? out + got : Buffer(kReadAheadSize), asked, position_);
    if (n < 0) {
      Fail(kStatusAccessError, errno);
      bufferFill_ = 0;
      return got;
    }
    atEnd = static_cast<std::size_t>(n) < asked;
    if (direct) {
      got += static_cast<std::size_t>(n);
      position_ += n;
    } else {
      bufferStart_ = position_;
      bufferFill_ = static_cast<std::size_t>(n);
    }
  }
  if (got < wanted) Fail(kStatusReadPastEnd, 0);
  return got;
}

void FileStream::Write(const void* buf, std::int32_t count) {
  if (count <= 0 || status_ != kStatusOk) return;
  if (fd_ < 0) {
    Fail(kStatusWriteError, EBADF);
    return;
  }
  if (position_ > kMaxPosition - count) {
    Fail(kStatusWriteError, EFBIG);
    return;
  }
  if (!bufferDirty_) {
    // Read-ahead is dropped: the buffer now collects writes from here on.
    bufferStart_ = position_;
    bufferFill_ = 0;
  } else if (position_ < bufferStart_ || position_ > bufferStart_ + static_cast<std::int64_t>(bufferFill_)) {
    if (!FlushBuffer()) return;
  }
  const auto* in = static_cast<const unsigned char*>(buf);
  auto left = static_cast<std::size_t>(count);
  while (left > 0) {
    const auto offset = static_cast<std::size_t>(position_ - bufferStart_);
    if (bufferFill_ == 0 && left >= kFileBufferSize) {
      // A whole buffer or more goes straight to the file.
      if (!WriteAt(fd_, in, left, position_)) {
        Fail(kStatusWriteError, errno);
        return;
      }
      position_ += static_cast<std::int64_t>(left);
      bufferStart_ = position_;
      return;
    }
    const std::size_t n = std::min(left, kFileBufferSize - offset);
    std::memcpy(Buffer(kFileBufferSize) + offset, in, n);
    bufferFill_ = std::max(bufferFill_, offset + n);
    bufferDirty_ = true;
    position_ += static_cast<std::int64_t>(n);
    in += n;
    left -= n;
    if (offset + n == kFileBufferSize && !FlushBuffer()) return;
  }
}

unsigned char* FileStream::Buffer(std::size_t size) {
  if (bufferSize_ < size) {
    // Left as it comes: only bytes read or written into it are ever served.
    buffer_.reset(new unsigned char[size]);
    bufferSize_ = size;
  }
  return buffer_.get();
}

std::int64_t FileStream::GetSize() const {
  if (fd_ < 0) return 0;
  std::int64_t size = knownSize_;
  if (size < 0) {
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
      Fail(kStatusAccessError, errno);
      return 0;
    }
    size = st.st_size;
  }
  if (bufferDirty_) size = std::max(size, bufferStart_ + static_cast<std::int64_t>(bufferFill_));
  return size;
}

// Bytes read ahead stay: a walk that settles its files before every message
// reads on from the buffer instead of asking the file again.
void FileStream::Flush() {
  if (fd_ >= 0 && bufferDirty_) FlushBuffer();
}

void FileStream::Truncate() {
  if (status_ != kStatusOk) return;
  if (fd_ < 0) {
    Fail(kStatusWriteError, EBADF);
    return;
  }
  if (!FlushBuffer()) return;
  int result;
  do {
    result = ::ftruncate(fd_, static_cast<off_t>(position_));
  } while (result != 0 && errno == EINTR);
  if (result != 0) Fail(kStatusWriteError, errno);
}

bool FileStream::Sync() {
  if (fd_ >= 0 && FlushBuffer() && ::fsync(fd_) != 0 && errno != EINVAL) Fail(kStatusWriteError, errno);
  return status_ == kStatusOk;
}

bool FileStream::Close() {
  if (fd_ < 0) return status_ == kStatusOk;
  FlushBuffer();
  // Linux releases the descriptor even when close reports an error.
  if (::close(fd_) != 0 && errno != EINTR) Fail(kStatusWriteError, errno);
  fd_ = -1;
  return status_ == kStatusOk;
}

bool FileStream::StillAtItsPath() const {
  FileIdentity held, named;
  return fd_ >= 0 && IdentityOfDescriptor(fd_, held) && LookUpFile(realPath_, named) == PathState::kPresent &&
         held == named;
}

bool FileStream::FlushBuffer() {
  const bool written = !bufferDirty_ || WriteAt(fd_, buffer_.get(), bufferFill_, bufferStart_);
  if (!written) Fail(kStatusWriteError, errno);
  // Written or refused, the buffer starts afresh: refused bytes are not retried.
  bufferDirty_ = false;
  bufferStart_ = position_;
  bufferFill_ = 0;
  return written;
}

void FileStream::Fail(std::int32_t status, int err) const {
  // The first failure is the one reported until Reset.
  if (status_ != kStatusOk) return;
  status_ = status;
  lastErrno_ = err;
}

}  // namespace quorvex::platform
