/*
 * Writes a laid-out area in two pieces, everything before the last message at offset 0 and the
 * last message far out; seeking past the end before the second write leaves the hole. The offsets
 * that lead to the moved parts are patched in copies first, so the caller's fixture stays as it
 * was. The two small readers look at the size and at stretches of such files without loading them
 * whole.
 */
#include "support/sparse_area.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "layouts/byte_layout.h"
#include "support/test_support.h"

namespace quorvex::testing {

namespace {

// The bytes at offset, into a file made when it does not exist.
void WriteFileAt(const std::string& path, std::uint64_t offset, std::string_view bytes) {
  // Opening with in and out neither makes a file nor empties it: it must exist first, and a second
  // piece leaves the first in place.
  if (!FileExistsOnDisk(path)) WriteFile(path, "");
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

}  // namespace

std::uint64_t SizeOfFile(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A missing file counts as 0 bytes, the same as an empty one.
  return ec ? 0 : size;
}

std::string ReadFileAt(const std::string& path, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  // Cut to what was really read: 10 bytes asked for 4 before the end give 4.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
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
  // With the last frame moved from 1000 to 5000, shift is 4000: the length before it grows by
  // 4000, so the equation checked above holds for the new place too.
  PokeLe32(head, before + kFrameLength, GetLe32(head, before + kFrameLength) + shift);
  PokeLe32(head, before + kFrameNext, lastFrameAt);
  PokeLe32(head, kSqLastFrame, lastFrameAt);
  PokeLe32(head, kSqEndFrame, GetLe32(head, kSqEndFrame) + shift);
  std::string sqi = files.sqi;
  PokeLe32(sqi, (count - 1) * kIndexRecord + kIndexOfs, lastFrameAt);
  // WriteFileAt does not truncate, so bytes of an older, longer file would stay behind the new
  // ones.
  std::filesystem::remove(base + ".sqd");
  WriteFileAt(base + ".sqd", 0, head);
  WriteFileAt(base + ".sqd", lastFrameAt, std::string_view(files.sqd).substr(last));
  WriteFile(base + ".sqi", sqi);
}

void WriteStretchedJamArea(const std::string& base, const JamTestFiles& files, std::uint32_t lastHeaderAt,
                           std::uint32_t lastTextAt) {
  ASSERT_FALSE(files.headerAt.empty());
  const std::size_t headerAt = files.headerAt.back();
  // The last header runs to the end of the file, and so does the last text in the .jdt; each is
  // moved as one piece.
  std::string header = files.jhr.substr(headerAt);
  const std::uint32_t textAt = GetLe32(header, kHdrTxtOffset);
  PokeLe32(header, kHdrTxtOffset, lastTextAt);
  std::string jdx = files.jdx;
  // The last four bytes of the index hold the offset of the last message's header.
  PokeLe32(jdx, jdx.size() - 4, lastHeaderAt);
  for (const char* extension : {".jhr", ".jdt"}) std::filesystem::remove(base + extension);
  WriteFileAt(base + ".jhr", 0, std::string_view(files.jhr).substr(0, headerAt));
  WriteFileAt(base + ".jhr", lastHeaderAt, header);
  WriteFileAt(base + ".jdt", 0, std::string_view(files.jdt).substr(0, textAt));
  WriteFileAt(base + ".jdt", lastTextAt, std::string_view(files.jdt).substr(textAt));
  WriteFile(base + ".jdx", jdx);
}

}  // namespace quorvex::testing
