#pragma once
// The byte stream the message bases work on: a BufferedFile for each base
// file, a MemoryStream for the text of the open message.

#include <cstdint>

namespace quorvex {

// Open modes of a file stream.
inline constexpr int kModeCreate = 1;     // create, or empty an existing file; read and write
inline constexpr int kModeReadWrite = 2;  // existing file, read and write
inline constexpr int kModeReadOnly = 3;   // existing file, read only
inline constexpr int kModeWriteOnly = 4;  // existing file, write only
inline constexpr int kModeCreateNew = 5;  // create a file that must not exist yet; read and write

// Stream status codes. Once a file stream's status is not 0, its reads and
// writes are ignored until Reset.
inline constexpr std::int32_t kStatusOk = 0;
inline constexpr std::int32_t kStatusAccessError = -1;
inline constexpr std::int32_t kStatusOpenError = -2;
inline constexpr std::int32_t kStatusReadPastEnd = -3;
inline constexpr std::int32_t kStatusWriteError = -4;

class DataStream {
 public:
  virtual ~DataStream() = default;

  // Moves count bytes from source at its position to this stream at ours,
  // in blocks of at most 1024 bytes; looks at neither status.
  virtual void CopyFrom(DataStream& source, std::int32_t count);
  // Returns the bytes actually read.
  virtual std::int32_t Read(void* buf, std::int32_t count) = 0;
  virtual void Write(const void* buf, std::int32_t count) = 0;
  // Positions and sizes are 64-bit, so a file past 2 GiB reads and writes
  // like any other.
  virtual void Seek(std::int64_t position) = 0;
  virtual std::int64_t GetPos() const = 0;
  virtual std::int64_t GetSize() const = 0;
  virtual void Flush() = 0;
  virtual void Truncate() = 0;  // the stream ends at the current position
  virtual void Reset() = 0;     // clears an error status
  // Makes what was written durable (a file: flush and fsync); false when
  // that failed or the status is not 0.
  virtual bool Sync() {
    Flush();
    return status_ == kStatusOk;
  }
  // Ends the stream now (a file: flush and close); false when that failed.
  virtual bool Close() {
    Flush();
    return status_ == kStatusOk;
  }
  // Whether the name the stream was opened by still leads to its file: false
  // for a file that another was put in place of, or whose name is gone. A
  // stream without a name has nothing to lose.
  virtual bool StillAtItsName() const { return true; }
  // The system's error code of the last failure (2 file not found, 3 path
  // not found, 5 access denied, ...), 0 when there is none to tell.
  virtual std::uint32_t SystemErrorCode() const { return 0; }

  std::int32_t Status() const { return status_; }

 protected:
  // Asking a file for its size can fail too; the status records that.
  mutable std::int32_t status_ = kStatusOk;
};

}  // namespace quorvex
