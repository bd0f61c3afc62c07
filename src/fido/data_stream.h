#pragma once
// The byte stream the message bases work on: a BufferedFile for each base
// file, a MemoryStream for the text of the open message.

#include <cstdint>

#include "platform/file.h"

namespace quorvex {

// Open modes of a file stream: the platform's own.
using platform::kModeCreate;
using platform::kModeCreateNew;
using platform::kModeReadOnly;
using platform::kModeReadWrite;
using platform::kModeWriteOnly;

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

  std::int32_t Status() const { return status_; }

 protected:
  // Asking a file for its size can fail too; the status records that.
  mutable std::int32_t status_ = kStatusOk;
};

}  // namespace quorvex
