#pragma once
// The platform's buffered file stream: open(2) underneath, a buffer that
// collects up to 2048 bytes of writes or reads ahead 64 KiB, and a DOS-style
// status: 0, -1 access error, -2 cannot open or create, -3 read past the end,
// -4 write error. Once the status is not 0, reads and writes are ignored
// until Reset.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace quorvex::platform {

// Open modes; any other value is treated as an error on open.
inline constexpr int kModeCreate = 1;       // create, or empty an existing file; read and write
inline constexpr int kModeReadWrite = 2;    // existing file, read and write
inline constexpr int kModeReadOnly = 3;     // existing file, read only
inline constexpr int kModeWriteOnly = 4;    // existing file, write only
inline constexpr int kModeCreateNew = 5;    // create a file that must not exist (O_EXCL); read and write

// Status codes.
inline constexpr std::int32_t kStatusOk = 0;
inline constexpr std::int32_t kStatusAccessError = -1;
inline constexpr std::int32_t kStatusOpenError = -2;
inline constexpr std::int32_t kStatusReadPastEnd = -3;
inline constexpr std::int32_t kStatusWriteError = -4;

// Writes are collected up to this many bytes.
inline constexpr std::size_t kFileBufferSize = 2048;
// A read that misses the buffer fills it with this many bytes from the
// position on: a walk over the headers of an area asks the file once per
// block, not once per message.
inline constexpr std::size_t kReadAheadSize = 64 * 1024;

class FileStream {
 public:
  // The path takes both separators; a name that does not exist as written
  // is found case-insensitively. The access code is recorded only: POSIX has
  // no share modes. A file opened read-only must be a regular file: a
  // directory, a pipe or a device is refused, and never waited for.
  FileStream(std::string_view path, int mode, std::uint16_t accessCode);
  ~FileStream();  // writes out the buffer and closes
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // Reads up to count bytes; a short read fills the rest of buf with zeros and
  // sets status -3. Returns the bytes actually read.
  std::int32_t Read(void* buf, std::int32_t count) {
    // Most reads of a walk find their bytes read ahead already.
    if (count > 0 && status_ == kStatusOk && !bufferDirty_ && position_ >= bufferStart_ &&
        position_ + count <= bufferStart_ + static_cast<std::int64_t>(bufferFill_)) {
      std::memcpy(buf, buffer_.get() + (position_ - bufferStart_), static_cast<std::size_t>(count));
      position_ += count;
      return count;
    }
    return ReadBeyondBuffer(buf, count);
  }
  void Write(const void* buf, std::int32_t count);
  void Seek(std::int64_t position) {
    if (position < 0) {
      Fail(kStatusAccessError, EINVAL);
      return;
    }
    position_ = position;
  }
  std::int64_t GetPos() const { return position_; }
  std::int64_t GetSize() const;
  void Flush();
  void Truncate();  // the file ends at the current position
  void Reset() {
    status_ = kStatusOk;
    lastErrno_ = 0;
  }
  // Flushes and fsyncs; false (status -4) when the kernel refused.
  bool Sync();
  // Flushes and closes now; false (status -4) when that failed.
  bool Close();

  std::int32_t Status() const { return status_; }
  // The errno of the failure behind the status, 0 when none.
  int LastErrno() const { return lastErrno_; }
  std::uint16_t AccessCode() const { return accessCode_; }
  // The path as it was opened on the file system.
  const std::string& RealPath() const { return realPath_; }
  // Whether that path still leads to the file this stream holds: false once
  // another file was put under the name, or the name is gone.
  bool StillAtItsPath() const;

 private:
  int OpenResolved(std::string_view path, int flags);
  // Read, for bytes that the buffer does not hold.
  std::int32_t ReadBeyondBuffer(void* buf, std::int32_t count);
  std::size_t ReadBuffered(unsigned char* out, std::size_t wanted);
  // The buffer, with room for at least size bytes; it is made on first use,
  // so a file that is only written never holds room for read-ahead. It
  // grows only while it holds nothing.
  unsigned char* Buffer(std::size_t size);
  // Writes out pending bytes and empties the buffer; false (status -4) when refused.
  bool FlushBuffer();
  // Records a failure; the first one stands until Reset.
  void Fail(std::int32_t status, int err) const;

  int fd_ = -1;
  // Asking for the size can fail too; the status records that.
  mutable std::int32_t status_ = kStatusOk;
  mutable int lastErrno_ = 0;
  std::uint16_t accessCode_;
  std::string realPath_;
  // A read-only file's size as it was opened (it cannot change through us);
  // -1 for a file that may be written.
  std::int64_t knownSize_ = -1;
  // Logical position; the buffer holds either pending writes or read-ahead.
  std::int64_t position_ = 0;
  std::int64_t bufferStart_ = 0;
  std::size_t bufferFill_ = 0;
  bool bufferDirty_ = false;
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t bufferSize_ = 0;
};

}  // namespace quorvex::platform
