#pragma once
// A DataStream in memory: a chain of chunks of at most 8192 bytes, grown and
// shrunk at the end only. The chunk found last is remembered, so sequential
// reads and writes do not walk the chain from the start.

#include <cstdint>
#include <memory>
#include <vector>

#include "fido/data_stream.h"

namespace quorvex {

class MemoryStream : public DataStream {
 public:
  static constexpr std::int32_t kMaxChunk = 8192;

  MemoryStream();

  void CopyFrom(DataStream& source, std::int32_t count) override;
  std::int32_t Read(void* buf, std::int32_t count) override;
  void Write(const void* buf, std::int32_t count) override;
  void Seek(std::int64_t position) override { position_ = position; }
  std::int64_t GetPos() const override { return position_; }
  std::int64_t GetSize() const override { return size_; }
  void Flush() override {}
  void Truncate() override;
  void Reset() override {}

  // The sizes of the chunks in chain order, for tests of the layout.
  std::vector<std::int32_t> ChunkSizes() const;

 private:
  struct Chunk {
    std::unique_ptr<unsigned char[]> data;
    std::int32_t size = 0;
  };
  // A new block of exactly newSize bytes keeping the leading contents; the
  // bytes gained are zeros.
  static void Reallocate(Chunk& chunk, std::int32_t newSize);
  void Resize(std::int32_t newSize);
  // Whether the position lies where a text can reach: not negative, and
  // within 32 bits. Anywhere else nothing is written or truncated.
  bool InRange() const;
  // The chunk holding position, with its offset; false past the end.
  bool Locate(std::int32_t position, std::size_t& chunk, std::int32_t& offset);

  std::vector<Chunk> chunks_;
  std::int64_t position_ = 0;
  std::int32_t size_ = 0;
  // The chunk found last and the stream offset at which it starts.
  std::size_t hintChunk_ = 0;
  std::int32_t hintStart_ = 0;
};

}  // namespace quorvex
