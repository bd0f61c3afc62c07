/*
 * Puts one buffer between the caller and a platform file, used either for read-ahead or for
 * collected writes: a read flushes pending writes first, and the first write drops what was read
 * ahead. Seek only moves the logical position; the file itself is reached through explicit offsets
 * when a read, a write or a flush needs it. The first failure sticks until Reset, and while it
 * stands reads give zeros and writes do nothing, so a caller can test the status once after
 * several calls.
 */
#include "fido/buffered_file.h"

#include <algorithm>
#include <limits>

#include "platform/environment.h"
#include "platform/lock_wait.h"

namespace quorvex {

namespace {

using platform::CurrentEnvironment;
using platform::SystemError;

constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int64_t>::max();

}  // namespace

BufferedFile::BufferedFile(std::string_view name, int mode, const Profile& profile)
    : accessCode_(profile.AccessCode(mode)) {
  if (const SystemError error = CurrentEnvironment().OpenFile(name, mode, accessCode_, file_)) {
    Fail(kStatusOpenError, error);
    return;
  }
  openedPath_ = file_->Path();
  // Only a read-only file keeps the size taken at opening; in the other modes writes could make it
  // out of date.
  if (mode != kModeReadOnly) return;
  if (const SystemError error = file_->Size(knownSize_)) {
    // A file whose size cannot be had is treated as one that did not open.
    file_.reset();
    knownSize_ = -1;
    Fail(kStatusOpenError, error);
  }
}

BufferedFile::~BufferedFile() {
  if (file_) Close();
}

std::int32_t BufferedFile::ReadBeyondBuffer(void* buf, std::int32_t count) {
  if (count <= 0) return 0;
  auto* out = static_cast<unsigned char*>(buf);
  const auto wanted = static_cast<std::size_t>(count);
  const std::size_t got = status_ == kStatusOk ? ReadBuffered(out, wanted) : 0;
  // What was not read is zeros, never what the buffer held before.
  if (got < wanted) std::memset(out + got, 0, wanted - got);
  return static_cast<std::int32_t>(got);
}

std::size_t BufferedFile::ReadBuffered(unsigned char* out, std::size_t wanted) {
  if (!file_) {
    Fail(kStatusAccessError, platform::kErrorInvalidHandle);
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
    // A short read marks the end, but the bytes it buffered are served first: in a 10-byte file, a
    // buffered read of 16 from the start copies 10, then stops here and sets the past-end status.
    if (atEnd) break;
    const std::size_t left = wanted - got;
    // A read of a whole block or more goes straight to the caller.
    const bool direct = !readsAhead_ || left >= kReadAheadSize;
    const std::size_t asked = direct ? left : kReadAheadSize;
    std::size_t n = 0;
    if (const SystemError error = file_->ReadAt(position_, direct ? out + got : Buffer(kReadAheadSize), asked, n)) {
      Fail(kStatusAccessError, error);
      // The failed read may have overwritten the buffer, so its old range must not be served
      // again.
      bufferFill_ = 0;
      return got;
    }
    atEnd = n < asked;
    if (direct) {
      got += n;
      position_ += static_cast<std::int64_t>(n);
    } else {
      bufferStart_ = position_;
      bufferFill_ = n;
    }
  }
  if (got < wanted) Fail(kStatusReadPastEnd, 0);
  return got;
}

void BufferedFile::Write(const void* buf, std::int32_t count) {
  if (count <= 0 || status_ != kStatusOk) return;
  if (!file_) {
    Fail(kStatusWriteError, platform::kErrorInvalidHandle);
    return;
  }
  // Compared by subtraction, as position_ + count could overflow.
  if (position_ > kMaxPosition - count) {
    Fail(kStatusWriteError, platform::kErrorFileTooLarge);
    return;
  }
  if (!bufferDirty_) {
    // Read-ahead is dropped: the buffer now collects writes from here on.
    bufferStart_ = position_;
    bufferFill_ = 0;
  } else if (position_ < bufferStart_ || position_ > bufferStart_ + static_cast<std::int64_t>(bufferFill_)) {
    // A write that touches the collected range joins it: with bytes 100 to 102 held, one at 103
    // appends and one at 101 overwrites, while one at 500 flushes first and starts a new range.
    if (!FlushBuffer()) return;
  }
  const auto* in = static_cast<const unsigned char*>(buf);
  auto left = static_cast<std::size_t>(count);
  while (left > 0) {
    const auto offset = static_cast<std::size_t>(position_ - bufferStart_);
    if (bufferFill_ == 0 && left >= kFileBufferSize) {
      // A whole buffer or more goes straight to the file.
      if (const SystemError error = file_->WriteAt(position_, in, left)) {
        Fail(kStatusWriteError, error);
        return;
      }
      position_ += static_cast<std::int64_t>(left);
      bufferStart_ = position_;
      return;
    }
    const std::size_t n = std::min(left, kFileBufferSize - offset);
    std::memcpy(Buffer(kFileBufferSize) + offset, in, n);
    // An overwrite inside the range must not shorten it, hence the maximum.
    bufferFill_ = std::max(bufferFill_, offset + n);
    bufferDirty_ = true;
    position_ += static_cast<std::int64_t>(n);
    in += n;
    left -= n;
    if (offset + n == kFileBufferSize && !FlushBuffer()) return;
  }
}

void BufferedFile::Seek(std::int64_t position) {
  if (position < 0) {
    Fail(kStatusAccessError, platform::kErrorNegativeSeek);
    return;
  }
  position_ = position;
}

unsigned char* BufferedFile::Buffer(std::size_t size) {
  // Growing discards the content, so a larger buffer may be asked for only when nothing held in it
  // is still needed.
  if (bufferSize_ < size) {
    // Left as it comes: only bytes read or written into it are ever served.
    buffer_.reset(new unsigned char[size]);
    bufferSize_ = size;
  }
  return buffer_.get();
}

std::int64_t BufferedFile::GetSize() const {
  if (!file_) return 0;
  std::int64_t size = knownSize_;
  if (size < 0) {
    if (const SystemError error = file_->Size(size)) {
      Fail(kStatusAccessError, error);
      return 0;
    }
  }
  // Pending writes may reach past the end that the file itself reports.
  if (bufferDirty_) size = std::max(size, bufferStart_ + static_cast<std::int64_t>(bufferFill_));
  return size;
}

// Bytes read ahead stay: a walk that settles its files before every message
// reads on from the buffer instead of asking the file again.
void BufferedFile::Flush() {
  if (file_ && bufferDirty_) FlushBuffer();
}

void BufferedFile::Truncate() {
  if (status_ != kStatusOk) return;
  if (!file_) {
    Fail(kStatusWriteError, platform::kErrorInvalidHandle);
    return;
  }
  // This also empties the read-ahead, so no byte beyond the new end is served from memory.
  if (!FlushBuffer()) return;
  if (const SystemError error = file_->Truncate(position_)) Fail(kStatusWriteError, error);
}

void BufferedFile::Reset() {
  status_ = kStatusOk;
  error_ = 0;
}

bool BufferedFile::Sync() {
  if (file_ && FlushBuffer()) {
    if (const SystemError error = file_->Sync()) Fail(kStatusWriteError, error);
  }
  // An earlier failure that still stands gives false too, even if this sync worked.
  return status_ == kStatusOk;
}

bool BufferedFile::Close() {
  if (!file_) return status_ == kStatusOk;
  FlushBuffer();
  // Closed even after a failed flush; the flush error then stays the one reported.
  if (const SystemError error = file_->Close()) Fail(kStatusWriteError, error);
  file_.reset();
  return status_ == kStatusOk;
}

bool BufferedFile::LockFirstByte() {
  if (!file_) return false;
  return platform::WaitForLock(CurrentEnvironment(), [this] { return file_->TryLockFirstByte(); }) == 0;
}

// Compares the open file with whatever its path names now, so a file replaced or removed since
// opening gives false.
bool BufferedFile::StillAtItsName() const {
  platform::FileIdentity held, named;
  return file_ && file_->Identity(held) == 0 &&
         CurrentEnvironment().LookUpFile(openedPath_, named) == platform::PathState::kPresent && held == named;
}

// The buffer restarts at position_ even when nothing was dirty. Write relies on this for its next
// offset, and Flush tests for dirty bytes first because the call would drop the read-ahead.
bool BufferedFile::FlushBuffer() {
  SystemError error = 0;
  if (bufferDirty_) error = file_->WriteAt(bufferStart_, buffer_.get(), bufferFill_);
  if (error) Fail(kStatusWriteError, error);
  // Written or refused, the buffer starts afresh: refused bytes are not retried.
  bufferDirty_ = false;
  bufferStart_ = position_;
  bufferFill_ = 0;
  return error == 0;
}

void BufferedFile::Fail(std::int32_t status, std::uint32_t error) const {
  // The first failure is the one reported until Reset.
  if (status_ != kStatusOk) return;
  status_ = status;
  error_ = error;
}

}  // namespace quorvex
