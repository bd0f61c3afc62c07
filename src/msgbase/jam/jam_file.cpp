/*
 * Each transfer seeks, moves the bytes and then judges the stream's status, so one answer covers
 * every step; the two string readers end in ReadInto.
 */
#include "msgbase/jam/jam_file.h"

#include <limits>

namespace quorvex {

bool ReadExactly(DataStream& file, std::int64_t offset, std::int32_t count, std::string& bytes) {
  bytes.assign(static_cast<std::size_t>(count < 0 ? 0 : count), '\0');
  return ReadInto(file, offset, count, bytes.data());
}

bool ReadInto(DataStream& file, std::int64_t offset, std::int32_t count, void* out) {
  // ReadExactly also relies on this test: it sizes its string to zero for a negative count and
  // leaves the refusal here.
  if (count < 0) return false;
  file.Seek(offset);
  return file.Read(out, count) == count && file.Status() == kStatusOk;
}

bool ReadWholeFile(DataStream& file, std::string& bytes) {
  const std::int64_t size = file.GetSize();
  return file.Status() == kStatusOk && size <= std::numeric_limits<std::int32_t>::max() &&
         ReadExactly(file, 0, static_cast<std::int32_t>(size), bytes);
}

bool WriteFlushed(DataStream& file, std::int64_t offset, std::string_view bytes) {
  file.Seek(offset);
  file.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  file.Flush();
  return file.Status() == kStatusOk;
}

}  // namespace quorvex
