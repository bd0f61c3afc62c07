/*
 * Checks how a memory stream stores bytes in a list of chunks while it behaves like one continuous
 * file. Most tests write, move the position, and then compare the whole content with an expected
 * string, so a mistake at a chunk border shows up as wrong bytes. The chunk sizes are checked as
 * well, because the growth rules are part of the expected behaviour. The copy tests feed the
 * stream from another stream, block by block.
 */
#include <cstring>
#include <string>

#include "fido/buffered_file.h"
#include "fido/memory_stream.h"
#include "platform/environment.h"
#include "support/test_support.h"

namespace quorvex {
namespace {

using Sizes = std::vector<std::int32_t>;

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // Without the second term the bytes would repeat every 256 positions. With it byte 0 is 0 and
  // byte 256 is 1, so blocks that are swapped or shifted do not compare equal.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

std::string ReadAll(MemoryStream& stream) {
  std::string bytes(static_cast<std::size_t>(stream.GetSize()), '\0');
  // Reading starts from the beginning whatever the position was, and leaves the position at the
  // end.
  stream.Seek(0);
  EXPECT_EQ(stream.Read(bytes.data(), stream.GetSize()), stream.GetSize());
  return bytes;
}

void WriteString(DataStream& stream, const std::string& bytes) {
  stream.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

TEST(MemoryStreamTest, ChunkLayoutFollowsTheGrowthAndShrinkRules) {
  constexpr std::int32_t k = MemoryStream::kMaxChunk;
  // The {5, 9000} case shows the arithmetic: 9005 bytes are needed, the chunk of 5 is enlarged to
  // the limit of 8192, and the remaining 813 get a new chunk. A cut on a border, as in {k, 0},
  // leaves an empty last chunk.
  struct Case {
    const char* what;
    std::vector<std::int32_t> writes;  // sizes written one after another
    std::int32_t truncateAt;           // -1: no truncate
    Sizes chunks;
  } cases[] = {
      {"new stream", {}, -1, {0}},
      {"one block past two chunks", {2 * k + 100}, -1, {k, k, 100}},
      {"exactly one chunk", {k}, -1, {k}},
      {"small writes add a chunk each", {20, 10, 5}, -1, {20, 10, 5}},
      // The last chunk, smaller than the growth, is enlarged to the growth,
      // and the rest of the growth gets a chunk of its own.
      {"a growth larger than the last chunk", {10, 20, 5}, -1, {20, 10, 5}},
      {"a much larger growth", {10, 100}, -1, {100, 10}},
      {"an enlarged chunk stops at the growth needed", {5, 9000}, -1, {k, 813}},
      {"truncate inside the first chunk", {2 * k + 100}, 500, {500}},
      {"truncate at a chunk boundary", {2 * k + 100}, k, {k, 0}},
      {"truncate to nothing", {2 * k + 100}, 0, {0}},
      {"truncate past the end grows", {10}, 30, {20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStream stream;
    // A plain string goes through the same writes and cut as the stream and serves as the expected
    // content.
    std::string model;
    for (std::int32_t size : c.writes) {
      const std::string bytes = Pattern(static_cast<std::size_t>(size));
      WriteString(stream, bytes);
      model += bytes;
    }
    if (c.truncateAt >= 0) {
      // Truncate cuts at the current position, so the seek has to come first.
      stream.Seek(c.truncateAt);
      stream.Truncate();
      // For a cut past the end, resize adds zero bytes, which is what the stream has to hold there
      // too.
      model.resize(static_cast<std::size_t>(c.truncateAt));
    }
    EXPECT_EQ(stream.ChunkSizes(), c.chunks);
    EXPECT_EQ(stream.GetSize(), static_cast<std::int32_t>(model.size()));
    EXPECT_EQ(ReadAll(stream), model);
    EXPECT_EQ(stream.Status(), 0);
  }
}

TEST(MemoryStreamTest, ManySmallWritesGiveOneChunkEach) {
  MemoryStream stream;
  std::string model;
  // A growth of one byte is never larger than a last chunk of one byte, so that chunk is not
  // enlarged and each write adds another.
  for (int i = 0; i < 300; ++i) {
    const char byte = static_cast<char>(i);
    stream.Write(&byte, 1);
    model += byte;
  }
  EXPECT_EQ(stream.GetSize(), 300);
  EXPECT_EQ(stream.ChunkSizes(), Sizes(300, 1));
  EXPECT_EQ(ReadAll(stream), model);
  // Reading backwards one byte at a time crosses every chunk the other way.
  for (int i = 299; i >= 0; --i) {
    char byte = 0;
    stream.Seek(i);
    ASSERT_EQ(stream.Read(&byte, 1), 1);
    ASSERT_EQ(byte, model[static_cast<std::size_t>(i)]);
  }
}

TEST(MemoryStreamTest, ReadsAtTheEdges) {
  MemoryStream stream;
  const std::string bytes = Pattern(100);
  WriteString(stream, bytes);
  char buf[100];
  std::memset(buf, 'x', sizeof buf);
  stream.Seek(95);
  EXPECT_EQ(stream.Read(buf, 100), 5);
  // The position moves by the 5 bytes delivered, not by the 100 asked for.
  EXPECT_EQ(stream.GetPos(), 100);
  EXPECT_EQ(std::string(buf, 5), bytes.substr(95));
  EXPECT_EQ(buf[5], 'x');  // the rest of the buffer is untouched
  EXPECT_EQ(stream.Read(buf, 10), 0);
  // Seeking beyond the end is allowed: reads there give 0, and neither the position nor the status
  // changes.
  stream.Seek(1000);
  EXPECT_EQ(stream.Read(buf, 10), 0);
  EXPECT_EQ(stream.GetPos(), 1000);
  EXPECT_EQ(stream.Status(), 0);
}

TEST(MemoryStreamTest, WritingPastTheEndFillsTheGapWithZeros) {
  MemoryStream stream;
  WriteString(stream, "ab");
  // Two bytes, a gap of eight and one more byte make eleven; the gap must not show leftover
  // memory.
  stream.Seek(10);
  WriteString(stream, "z");
  stream.Seek(0);
  EXPECT_EQ(ReadAll(stream), std::string("ab") + std::string(8, '\0') + "z");
}

TEST(MemoryStreamTest, ANegativePositionTouchesNothing) {
  MemoryStream stream;
  WriteString(stream, "abc");
  // The negative position is kept as it is, and reading, writing and truncating there do nothing
  // until another seek.
  stream.Seek(-2);
  char buf[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(stream.Read(buf, 4), 0);
  EXPECT_EQ(buf[0], 'x');
  WriteString(stream, "zz");
  stream.Truncate();
  EXPECT_EQ(stream.GetSize(), 3);
  EXPECT_EQ(stream.GetPos(), -2);
  EXPECT_EQ(ReadAll(stream), "abc");
}

TEST(MemoryStreamTest, APositionPast32BitsTouchesNothing) {
  MemoryStream stream;
  WriteString(stream, "abc");
  // Cut to 32 bits this position would be 0; the read would then return "abc", and the write would
  // overwrite its start.
  stream.Seek(std::int64_t{1} << 32);
  char buf[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(stream.Read(buf, 4), 0);
  WriteString(stream, "zz");
  stream.Truncate();
  EXPECT_EQ(stream.GetSize(), 3);
  EXPECT_EQ(ReadAll(stream), "abc");
}

// A source that records the block sizes it is asked for.
class RecordingSource : public DataStream {
 public:
  // Only a reference is kept, so the inner stream has to outlive this one.
  explicit RecordingSource(DataStream& inner) : inner_(inner) {}
  std::int32_t Read(void* buf, std::int32_t count) override {
    // Records the size asked for, before the inner stream can return less.
    reads.push_back(count);
    return inner_.Read(buf, count);
  }
  void Write(const void* buf, std::int32_t count) override { inner_.Write(buf, count); }
  void Seek(std::int64_t position) override { inner_.Seek(position); }
  std::int64_t GetPos() const override { return inner_.GetPos(); }
  std::int64_t GetSize() const override { return inner_.GetSize(); }
  void Flush() override { inner_.Flush(); }
  void Truncate() override { inner_.Truncate(); }
  void Reset() override { inner_.Reset(); }

  Sizes reads;

 private:
  DataStream& inner_;
};

TEST(MemoryStreamTest, CopyFromABufferedFileMovesBlocksOf1024) {
  testing::TempDir dir;
  const std::string bytes = Pattern(3000);
  testing::WriteFile(dir / "text", bytes);
  BufferedFile file(dir / "text", kModeReadOnly, Profile::w32);
  RecordingSource source(file);
  MemoryStream stream;
  stream.CopyFrom(source, 3000);
  // 3000 bytes are two full blocks of 1024 and a rest of 952.
  EXPECT_EQ(source.reads, (Sizes{1024, 1024, 952}));
  // A single chunk means that room for all 3000 bytes was made before the first block; growing
  // block by block would give three chunks.
  EXPECT_EQ(stream.ChunkSizes(), Sizes{3000});
  EXPECT_EQ(stream.GetPos(), 3000);
  EXPECT_EQ(file.Status(), 0);
  EXPECT_EQ(ReadAll(stream), bytes);
  platform::CurrentEnvironment().ForgetCachedListings();
}

TEST(MemoryStreamTest, CopyFromAShortSourceGivesZerosForTheMissingPart) {
  MemoryStream source;
  WriteString(source, "abc");
  source.Seek(0);
  MemoryStream stream;
  // The count sets the resulting size: 3 bytes come from the source and the other 1497 have to be
  // zeros, not leftovers from a buffer.
  stream.CopyFrom(source, 1500);
  EXPECT_EQ(ReadAll(stream), std::string("abc") + std::string(1497, '\0'));
}

}  // namespace
}  // namespace quorvex
