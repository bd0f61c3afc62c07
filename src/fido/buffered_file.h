#pragma once
// A DataStream over the platform's buffered file stream (2048-byte buffer).
// Every operation forwards and then copies the platform status.

#include <memory>
#include <string_view>

#include "fido/data_stream.h"
#include "platform/file_stream.h"

namespace quorvex {

class BufferedFile : public DataStream {
 public:
  // Mode 1 to 5 (data_stream.h); the access code is the profile's.
  BufferedFile(std::string_view name, int mode, std::uint16_t accessCode);

  std::int32_t Read(void* buf, std::int32_t count) override;
  void Write(const void* buf, std::int32_t count) override;
  void Seek(std::int64_t position) override;
  std::int64_t GetPos() const override;
  std::int64_t GetSize() const override;
  void Flush() override;
  void Truncate() override;
  void Reset() override;

  bool Sync() override;   // flush and fsync
  bool Close() override;  // flush and close
  std::uint32_t SystemErrorCode() const override;
  bool StillAtItsName() const override { return stream_.StillAtItsPath(); }
  // The access code the stream was opened with.
  std::uint16_t AccessCode() const { return stream_.AccessCode(); }

 private:
  void TakeStatus() const { status_ = stream_.Status(); }
  platform::FileStream stream_;
};

}  // namespace quorvex
