// The window a walk reads a base file through: every view holds the file's
// bytes wherever it falls against the blocks, nothing past the file is
// given, and a walk from start to end asks the file once per block.

#include "msgbase/file_window.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fido/memory_stream.h"

namespace quorvex {
namespace {

// A file of the size given, whose reads are counted.
class CountedFile : public MemoryStream {
 public:
  explicit CountedFile(std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes_.push_back(static_cast<char>(i * 7 + i / 251));
    Write(bytes_.data(), static_cast<std::int32_t>(bytes_.size()));
  }
  std::int32_t Read(void* buf, std::int32_t count) override {
    ++reads_;
    return MemoryStream::Read(buf, count);
  }
  std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
  std::string_view Bytes(std::int64_t offset, std::size_t count) const {
    return std::string_view(bytes_).substr(static_cast<std::size_t>(offset), count);
  }
  int reads_ = 0;

 private:
  std::string bytes_;
};

std::string_view Viewed(const unsigned char* bytes, std::size_t count) {
  return bytes ? std::string_view(reinterpret_cast<const char*>(bytes), count) : std::string_view("(none)");
}

TEST(FileWindow, EveryViewHoldsTheFileWhereverItFalls) {
  CountedFile file(kFileWindowSize * 5 / 2);
  FileWindow window;
  const std::int64_t block = kFileWindowSize;
  struct Case {
    std::int64_t offset;
    std::size_t count;
  };
  for (const Case& c : {Case{0, 266}, Case{block - 10, 10}, Case{block - 10, 20}, Case{block, 1}, Case{300, 12},
                        Case{block + 100, kFileWindowSize - 200}, Case{file.Size() - 1, 1}, Case{0, kFileWindowSize},
                        Case{file.Size() - 76, 76}, Case{block + 5, 76}}) {
    EXPECT_TRUE(Viewed(window.View(file, file.Size(), c.offset, c.count), c.count) == file.Bytes(c.offset, c.count))
        << c.offset << " " << c.count;
  }
}

TEST(FileWindow, NothingPastTheFileIsGiven) {
  CountedFile file(1000);
  FileWindow window;
  EXPECT_NE(window.View(file, file.Size(), 990, 10), nullptr);
  EXPECT_EQ(window.View(file, file.Size(), 990, 11), nullptr);
  EXPECT_EQ(window.View(file, file.Size(), 1001, 0), nullptr);
  EXPECT_EQ(window.View(file, file.Size(), -1, 1), nullptr);
  // A size told too large: the file gives fewer bytes than asked.
  EXPECT_EQ(window.View(file, 2000, 1500, 10), nullptr);
  char out[20];
  EXPECT_FALSE(window.Read(file, file.Size(), 995, out, sizeof out));
}

TEST(FileWindow, AWalkAsksTheFileOncePerBlockAndMoreThanABlockStraight) {
  CountedFile file(kFileWindowSize * 5 / 2);
  FileWindow window;
  for (std::int64_t at = 0; at + 266 <= file.Size(); at += 300) {
    ASSERT_NE(window.View(file, file.Size(), at, 266), nullptr);
  }
  EXPECT_EQ(file.reads_, 3);
  std::string whole(static_cast<std::size_t>(file.Size()), '\0');
  ASSERT_TRUE(window.Read(file, file.Size(), 0, whole.data(), whole.size()));
  EXPECT_EQ(whole, file.Bytes(0, whole.size()));
  EXPECT_EQ(file.reads_, 4);
}

TEST(FileWindow, AForgottenWindowReadsTheFileAgain) {
  CountedFile file(4000);
  FileWindow window;
  ASSERT_NE(window.View(file, file.Size(), 100, 10), nullptr);
  file.Seek(100);
  file.Write("changed!!!", 10);
  EXPECT_EQ(Viewed(window.View(file, file.Size(), 100, 10), 10), file.Bytes(100, 10));
  window.Forget();
  EXPECT_EQ(Viewed(window.View(file, file.Size(), 100, 10), 10), "changed!!!");
}

}  // namespace
}  // namespace quorvex
