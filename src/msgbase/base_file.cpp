/*
 * Turns seeks, transfers and status checks on the streams of a message base into calls with one
 * yes or no. The string form of ReadExactly and ReadWholeFile both end in the ReadExactly that
 * fills a buffer.
 */
#include "msgbase/base_file.h"

#include <limits>

namespace quorvex {

std::unique_ptr<BufferedFile> OpenBaseFile(std::string_view name, int mode, const Profile& profile) {
  auto file = std::make_unique<BufferedFile>(name, mode, profile);
  if (file->Status() != kStatusOk) file.reset();
  return file;
}

bool ReadExactly(DataStream& file, std::int64_t offset, void* out, std::int32_t count) {
  if (count < 0) return false;
  if (file.Status() != kStatusOk) file.Reset();
  file.Seek(offset);
  return file.Read(out, count) == count && file.Status() == kStatusOk;
}

bool ReadExactly(DataStream& file, std::int64_t offset, std::int32_t count, std::string& bytes) {
  // The string is sized before the read, so after a false answer it can still hold count
  // characters; a negative count leaves it empty.
  bytes.assign(static_cast<std::size_t>(count < 0 ? 0 : count), '\0');
  return ReadExactly(file, offset, bytes.data(), count);
}

bool ReadWholeFile(DataStream& file, std::string& bytes) {
  const std::int64_t size = file.GetSize();
  return file.Status() == kStatusOk && size <= std::numeric_limits<std::int32_t>::max() &&
         ReadExactly(file, 0, static_cast<std::int32_t>(size), bytes);
}

bool WriteFlushed(DataStream& file, std::int64_t offset, std::string_view bytes) {
  file.Seek(offset);
  file.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  // Flushed before the status is checked, so a failure that shows only when buffered bytes go out
  // counts too.
  file.Flush();
  return file.Status() == kStatusOk;
}

void CutBack(DataStream& file, std::int64_t end) {
  // The failed write left its status behind, so it is cleared before the size is asked.
  file.Reset();
  if (file.GetSize() <= end) return;
  file.Seek(end);
  file.Truncate();
  file.Flush();
}

std::int64_t KnownSize::Ask(DataStream& file) {
  const std::int64_t size = file.GetSize();
  // An empty file's size of 0 counts as known, since Of asks only while size_ is negative.
  if (file.Status() == kStatusOk) size_ = size;
  return size;
}

}  // namespace quorvex
