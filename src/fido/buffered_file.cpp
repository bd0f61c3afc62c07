#include "fido/buffered_file.h"

#include "platform/paths.h"

namespace quorvex {

// The stream interface names the platform stream's own modes and codes.
static_assert(kModeCreate == platform::kModeCreate && kModeReadWrite == platform::kModeReadWrite &&
              kModeReadOnly == platform::kModeReadOnly && kModeWriteOnly == platform::kModeWriteOnly &&
              kModeCreateNew == platform::kModeCreateNew);
static_assert(kStatusOk == platform::kStatusOk && kStatusAccessError == platform::kStatusAccessError &&
              kStatusOpenError == platform::kStatusOpenError && kStatusReadPastEnd == platform::kStatusReadPastEnd &&
              kStatusWriteError == platform::kStatusWriteError);

BufferedFile::BufferedFile(std::string_view name, int mode, std::uint16_t accessCode)
    : stream_(name, mode, accessCode) {
  TakeStatus();
}

std::int32_t BufferedFile::Read(void* buf, std::int32_t count) {
  const std::int32_t got = stream_.Read(buf, count);
  TakeStatus();
  return got;
}

void BufferedFile::Write(const void* buf, std::int32_t count) {
  stream_.Write(buf, count);
  TakeStatus();
}

void BufferedFile::Seek(std::int64_t position) {
  stream_.Seek(position);
  TakeStatus();
}

std::int64_t BufferedFile::GetPos() const { return stream_.GetPos(); }

std::int64_t BufferedFile::GetSize() const {
  const std::int64_t size = stream_.GetSize();
  TakeStatus();
  return size;
}

void BufferedFile::Flush() {
  stream_.Flush();
  TakeStatus();
}

void BufferedFile::Truncate() {
  stream_.Truncate();
  TakeStatus();
}

void BufferedFile::Reset() {
  stream_.Reset();
  TakeStatus();
}

bool BufferedFile::Sync() {
  const bool synced = stream_.Sync();
  TakeStatus();
  return synced;
}

bool BufferedFile::Close() {
  const bool closed = stream_.Close();
  TakeStatus();
  return closed;
}

std::uint32_t BufferedFile::SystemErrorCode() const {
  if (stream_.Status() == platform::kStatusOk) return 0;
  return platform::DosErrorCode(stream_.LastErrno(), stream_.RealPath());
}

}  // namespace quorvex
