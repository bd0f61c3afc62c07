#pragma once
// The byte stream the message bases work on: a BufferedFile for each base
// file, a MemoryStream for the text of the open message.

#include <cstdint>

namespace quorvex {

class DataStream {
 public:
  virtual ~DataStream() = default;

  // Moves count bytes from source at its position to this stream at ours,
  // in blocks of at most 1024 bytes; looks at neither status.
  virtual void CopyFrom(DataStream& source, std::int32_t count);
  // Returns the bytes actually read.
  virtual std::int32_t Read(void* buf, std::int32_t count) = 0;
  virtual void Write(const void* buf, std::int32_t count) = 0;
  virtual void Seek(std::int32_t position) = 0;
  virtual std::int32_t GetPos() = 0;
  virtual std::int32_t GetSize() = 0;
  virtual void Flush() = 0;
  virtual void Truncate() = 0;  // the stream ends at the current position
  virtual void Reset() = 0;     // clears an error status
  // Makes what was written durable (a file: flush and fsync); false when
  // that failed or the status is not 0.
  virtual bool Sync() {
    Flush();
    return status_ == 0;
  }
  // Ends the stream now (a file: flush and close); false when that failed.
  virtual bool Close() {
    Flush();
    return status_ == 0;
  }

  std::int32_t Status() const { return status_; }

 protected:
  std::int32_t status_ = 0;
};

}  // namespace quorvex
