#pragma once
// A DataStream over a file of the current platform environment, read and
// written through one buffer: it collects up to 2048 bytes of writes, or
// holds 64 KiB read ahead. Its status is DOS-style: 0, -1 access error, -2
// cannot open or create, -3 read past the end, -4 write error; once it is
// not 0, reads and writes are ignored until Reset.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fido/data_stream.h"
#include "fido/profile.h"
#include "platform/file.h"

namespace quorvex {

// Writes are collected up to this many bytes.
inline constexpr std::size_t kFileBufferSize = 2048;
// A read that misses the buffer fills it with this many bytes from the
// position on: a walk over the headers of an area asks the file once per
// block, not once per message.
inline constexpr std::size_t kReadAheadSize = 64 * 1024;

class BufferedFile : public DataStream {
 public:
  // Opens in mode 1 to 5 (data_stream.h) with the profile's access code;
  // the status tells whether it opened. The name takes both separators, and
  // one that does not exist as written is found case-insensitively.
  BufferedFile(std::string_view name, int mode, const Profile& profile);
  ~BufferedFile() override;  // writes out the buffer and closes
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // A short read fills the rest of buf with zeros and sets status -3.
  std::int32_t Read(void* buf, std::int32_t count) override {
    // Most reads of a walk find their bytes read ahead already.
    if (count > 0 && status_ == kStatusOk && !bufferDirty_ && position_ >= bufferStart_ &&
        position_ + count <= bufferStart_ + static_cast<std::int64_t>(bufferFill_)) {
      std::memcpy(buf, buffer_.get() + (position_ - bufferStart_), static_cast<std::size_t>(count));
      position_ += count;
      return count;
    }
    return ReadBeyondBuffer(buf, count);
  }
  void Write(const void* buf, std::int32_t count) override;
  void Seek(std::int64_t position) override;
  std::int64_t GetPos() const override { return position_; }
  std::int64_t GetSize() const override;
  void Flush() override;
  void Truncate() override;
  void Reset() override;

  // For a file read once, in the pieces its reader asks for, as a message
  // file: each read takes just its bytes from the file, and no room is made
  // for read-ahead that nothing would read.
  void ReadWithoutReadAhead() { readsAhead_ = false; }
  // Flushes and makes the file durable; false (status -4) when refused.
  bool Sync();
  // Flushes and closes now; false (status -4) when that failed.
  bool Close();
  // The tossers' lock on byte 0, taken through this file and waited for as
  // platform/lock_wait.h says; held until the close. False when not had.
  bool LockFirstByte();
  // Whether the name the file was opened by still leads to it: false once
  // another file was put under the name, or the name is gone.
  bool StillAtItsName() const;
  // The system's code of the failure behind the status (2 file not found,
  // 3 path not found, 5 access denied, ...), 0 when there is none.
  std::uint32_t SystemErrorCode() const { return error_; }
  std::uint16_t AccessCode() const { return accessCode_; }
  // The path as the file system found it.
  const std::string& OpenedPath() const { return openedPath_; }

 private:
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
  void Fail(std::int32_t status, std::uint32_t error) const;

  std::unique_ptr<platform::File> file_;
  mutable std::uint32_t error_ = 0;
  std::uint16_t accessCode_;
  std::string openedPath_;
  // A read-only file's size as it was opened (it cannot change through us);
  // -1 for a file that may be written.
  std::int64_t knownSize_ = -1;
  // Logical position; the buffer holds either pending writes or read-ahead.
  std::int64_t position_ = 0;
  std::int64_t bufferStart_ = 0;
  std::size_t bufferFill_ = 0;
  bool bufferDirty_ = false;
  bool readsAhead_ = true;
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t bufferSize_ = 0;
};

}  // namespace quorvex
