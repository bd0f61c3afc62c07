#include "support/sparse_area.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "layouts/byte_layout.h"
#include "support/test_support.h"

namespace quorvex::testing {

namespace {

constexpr std::uint64_t kProbeHole = 3ull << 30;

// The bytes at offset, into a file made when it does not exist.
void WriteFileAt(const std::string& path, std::uint64_t offset, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
  ::close(fd);
  ASSERT_EQ(written, static_cast<ssize_t>(bytes.size())) << path;
}

}  // namespace

bool HoldsSparseFiles(const std::string& dir) {
  const std::string probe = dir + "/sparse-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  const bool holds = ::pwrite(fd, "x", 1, static_cast<off_t>(kProbeHole)) == 1 && ::fstat(fd, &st) == 0 &&
                     st.st_blocks * 512 < (1 << 20);
  ::close(fd);
  ::unlink(probe.c_str());
  return holds;
}

std::uint64_t SizeOfFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

std::string ReadFileAt(const std::string& path, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const ssize_t got = fd < 0 ? -1 : ::pread(fd, bytes.data(), count, static_cast<off_t>(offset));
  if (fd >= 0) ::close(fd);
  bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return bytes;
}

void WriteStretchedSquishArea(const std::string& base, const SquishFixtureFiles& files, std::uint32_t lastFrameAt) {
  const std::size_t count = files.messageOffsets.size();
  ASSERT_GE(count, 2u);
  const std::uint32_t last = files.messageOffsets[count - 1];
  const std::uint32_t before = files.messageOffsets[count - 2];
  ASSERT_EQ(before + 28 + GetLe32(files.sqd, before + kFrameLength), last) << "the last two frames must be neighbours";
  ASSERT_GT(lastFrameAt, last);
  const std::uint32_t shift = lastFrameAt - last;
  std::string head = files.sqd.substr(0, last);
  PokeLe32(head, before + kFrameLength, GetLe32(head, before + kFrameLength) + shift);
  PokeLe32(head, before + kFrameNext, lastFrameAt);
  PokeLe32(head, kSqLastFrame, lastFrameAt);
  PokeLe32(head, kSqEndFrame, GetLe32(head, kSqEndFrame) + shift);
  std::string sqi = files.sqi;
  PokeLe32(sqi, (count - 1) * kIndexRecord + kIndexOfs, lastFrameAt);
  ::unlink((base + ".sqd").c_str());
  WriteFileAt(base + ".sqd", 0, head);
  WriteFileAt(base + ".sqd", lastFrameAt, std::string_view(files.sqd).substr(last));
  WriteFile(base + ".sqi", sqi);
}

void WriteStretchedJamArea(const std::string& base, const JamTestFiles& files, std::uint32_t lastHeaderAt,
                           std::uint32_t lastTextAt) {
  ASSERT_FALSE(files.headerAt.empty());
  const std::size_t headerAt = files.headerAt.back();
  std::string header = files.jhr.substr(headerAt);
  const std::uint32_t textAt = GetLe32(header, kHdrTxtOffset);
  PokeLe32(header, kHdrTxtOffset, lastTextAt);
  std::string jdx = files.jdx;
  PokeLe32(jdx, jdx.size() - 4, lastHeaderAt);
  for (const char* extension : {".jhr", ".jdt"}) ::unlink((base + extension).c_str());
  WriteFileAt(base + ".jhr", 0, std::string_view(files.jhr).substr(0, headerAt));
  WriteFileAt(base + ".jhr", lastHeaderAt, header);
  WriteFileAt(base + ".jdt", 0, std::string_view(files.jdt).substr(0, textAt));
  WriteFileAt(base + ".jdt", lastTextAt, std::string_view(files.jdt).substr(textAt));
  WriteFile(base + ".jdx", jdx);
}

}  // namespace quorvex::testing
