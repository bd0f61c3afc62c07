#include "msgbase/file_window.h"

#include <algorithm>
#include <cstring>

#include "msgbase/base_file.h"

namespace quorvex {

namespace {

bool Holds(std::int64_t fileSize, std::int64_t offset, std::size_t count) {
  return offset >= 0 && offset <= fileSize && count <= static_cast<std::uint64_t>(fileSize - offset);
}

}  // namespace

// Near its end the window ends with the file: every fill of a file that
// holds a whole block reads one, which goes past the stream's own buffer.
const unsigned char* FileWindow::Fill(DataStream& file, std::int64_t fileSize, std::int64_t offset, std::size_t count) {
  fill_ = 0;
  if (count > kFileWindowSize || !Holds(fileSize, offset, count)) return nullptr;
  if (!block_) block_ = std::make_unique_for_overwrite<unsigned char[]>(kFileWindowSize);
  const std::int64_t size = std::min<std::int64_t>(kFileWindowSize, fileSize);
  const std::int64_t start = std::min(offset, fileSize - size);
  if (!ReadExactly(file, start, block_.get(), static_cast<std::int32_t>(size))) return nullptr;
  start_ = start;
  fill_ = static_cast<std::size_t>(size);
  return block_.get() + (offset - start);
}

bool FileWindow::Read(DataStream& file, std::int64_t fileSize, std::int64_t offset, void* out, std::size_t count) {
  if (count == 0) return true;
  if (count > kFileWindowSize) {
    return Holds(fileSize, offset, count) && ReadExactly(file, offset, out, static_cast<std::int32_t>(count));
  }
  const unsigned char* bytes = View(file, fileSize, offset, count);
  if (!bytes) return false;
  std::memcpy(out, bytes, count);
  return true;
}

}  // namespace quorvex
