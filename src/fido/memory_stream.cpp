#include "fido/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace quorvex {

namespace {

constexpr std::int64_t kMaxSize = std::numeric_limits<std::int32_t>::max();

// The end of an access of count bytes at position, held inside 32 bits.
std::int32_t EndOf(std::int64_t position, std::int32_t count) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(position + count, kMaxSize));
}

}  // namespace

MemoryStream::MemoryStream() { chunks_.emplace_back(); }

void MemoryStream::CopyFrom(DataStream& source, std::int32_t count) {
  if (InRange() && count > 0) {
    const std::int32_t end = EndOf(position_, count);
    if (end > size_) Resize(end);
  }
  DataStream::CopyFrom(source, count);
}

std::int32_t MemoryStream::Read(void* buf, std::int32_t count) {
  // A negative position reads nothing, like a position past the end.
  if (position_ < 0 || count <= 0 || position_ >= size_) return 0;
  const auto total = static_cast<std::int32_t>(std::min<std::int64_t>(count, size_ - position_));
  auto* out = static_cast<unsigned char*>(buf);
  for (std::int32_t copied = 0; copied < total;) {
    std::size_t chunk = 0;
    std::int32_t offset = 0;
    Locate(static_cast<std::int32_t>(position_), chunk, offset);
    const std::int32_t n = std::min(total - copied, chunks_[chunk].size - offset);
    std::memcpy(out + copied, chunks_[chunk].data.get() + offset, static_cast<std::size_t>(n));
    copied += n;
    position_ += n;
  }
  return total;
}

void MemoryStream::Write(const void* buf, std::int32_t count) {
  // A negative position writes nothing: there is no chunk to put it in.
  if (!InRange() || count <= 0) return;
  const std::int32_t end = EndOf(position_, count);
  if (end > size_) Resize(end);
  const auto* in = static_cast<const unsigned char*>(buf);
  const std::int32_t total = end - static_cast<std::int32_t>(position_);
  for (std::int32_t copied = 0; copied < total;) {
    std::size_t chunk = 0;
    std::int32_t offset = 0;
    Locate(static_cast<std::int32_t>(position_), chunk, offset);
    const std::int32_t n = std::min(total - copied, chunks_[chunk].size - offset);
    std::memcpy(chunks_[chunk].data.get() + offset, in + copied, static_cast<std::size_t>(n));
    copied += n;
    position_ += n;
  }
}

void MemoryStream::Truncate() {
  if (InRange()) Resize(static_cast<std::int32_t>(position_));
}

bool MemoryStream::InRange() const { return position_ >= 0 && position_ <= kMaxSize; }

std::vector<std::int32_t> MemoryStream::ChunkSizes() const {
  std::vector<std::int32_t> sizes;
  sizes.reserve(chunks_.size());
  for (const Chunk& chunk : chunks_) sizes.push_back(chunk.size);
  return sizes;
}

void MemoryStream::Reallocate(Chunk& chunk, std::int32_t newSize) {
  std::unique_ptr<unsigned char[]> data;
  if (newSize > 0) {
    // Zeroed, so a gap left by a Seek past the end reads as zeros.
    data = std::make_unique<unsigned char[]>(static_cast<std::size_t>(newSize));
    const std::int32_t kept = std::min(chunk.size, newSize);
    if (kept > 0) std::memcpy(data.get(), chunk.data.get(), static_cast<std::size_t>(kept));
  }
  chunk.data = std::move(data);
  chunk.size = newSize;
}

void MemoryStream::Resize(std::int32_t newSize) {
  // A chunk grows only while it is smaller than the growth still needed, so
  // one large write gives full chunks and many small ones give small chunks.
  while (size_ < newSize) {
    const std::int32_t need = std::min(newSize - size_, kMaxChunk);
    Chunk& last = chunks_.back();
    if (last.size < need) {
      size_ += need - last.size;
      Reallocate(last, need);
    } else {
      Chunk added;
      Reallocate(added, need);
      chunks_.push_back(std::move(added));
      size_ += need;
    }
  }
  if (size_ > newSize) {
    while (size_ > newSize) {
      const std::int32_t cut = size_ - newSize;
      Chunk& last = chunks_.back();
      if (cut > last.size) {
        size_ -= last.size;
        chunks_.pop_back();
      } else {
        Reallocate(last, last.size - cut);
        size_ -= cut;
      }
    }
    // The remembered chunk may be gone.
    hintChunk_ = 0;
    hintStart_ = 0;
  }
}

bool MemoryStream::Locate(std::int32_t position, std::size_t& chunk, std::int32_t& offset) {
  if (position < 0 || position >= size_) return false;
  // Walk from the chunk found last, backwards or forwards.
  std::size_t i = hintChunk_;
  std::int32_t start = hintStart_;
  while (position < start) {
    --i;
    start -= chunks_[i].size;
  }
  while (position >= start + chunks_[i].size) {
    start += chunks_[i].size;
    ++i;
  }
  hintChunk_ = i;
  hintStart_ = start;
  chunk = i;
  offset = position - start;
  return true;
}

}  // namespace quorvex
