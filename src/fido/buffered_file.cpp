#include "fido/buffered_file.h"

namespace quorvex {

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

void BufferedFile::Seek(std::int32_t position) {
  stream_.Seek(position);
  TakeStatus();
}

std::int32_t BufferedFile::GetPos() {
  const std::int32_t position = stream_.GetPos();
  TakeStatus();
  return position;
}

std::int32_t BufferedFile::GetSize() {
  const std::int32_t size = stream_.GetSize();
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

}  // namespace quorvex
