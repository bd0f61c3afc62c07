/*
 * Writes integers, raw bytes and padded text into a buffer the caller owns. Every write goes
 * through Fits first; one that does not fit writes nothing and leaves ok_ false from then on, so
 * all fields can be put before Ok() is asked once.
 */
#include "fido/record_codec.h"

#include <algorithm>
#include <cstring>

namespace quorvex {

bool RecordWriter::Fits(std::size_t offset, std::size_t count) {
  // Subtracting after the first test cannot wrap, whereas offset + count could.
  const bool fits = offset <= size_ && count <= size_ - offset;
  if (!fits) ok_ = false;
  return fits;
}

void RecordWriter::Encode(std::size_t offset, std::uint32_t value, std::size_t width) {
  if (!Fits(offset, width)) return;
  for (std::size_t i = 0; i < width; ++i) data_[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

void RecordWriter::BytesAt(std::size_t offset, const void* bytes, std::size_t count) {
  if (Fits(offset, count) && count) std::memcpy(data_ + offset, bytes, count);
}

void RecordWriter::TextAt(std::size_t offset, std::string_view text, std::size_t fieldSize) {
  if (!Fits(offset, fieldSize)) return;
  const std::size_t length = std::min(text.size(), fieldSize);
  if (length) std::memcpy(data_ + offset, text.data(), length);
  std::memset(data_ + offset + length, 0, fieldSize - length);
}

void RecordWriter::Put(std::uint32_t value, std::size_t width) {
  Encode(position_, value, width);
  position_ = std::min(size_, position_ + width);
}

void RecordWriter::Bytes(const void* bytes, std::size_t count) {
  BytesAt(position_, bytes, count);
  // The inner min keeps a huge count from wrapping the sum.
  position_ = std::min(size_, position_ + std::min(count, size_));
}

}  // namespace quorvex
