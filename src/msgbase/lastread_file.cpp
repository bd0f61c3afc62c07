/*
 * Reads and writes single 32-bit entries of a file indexed by user number, opening the file anew
 * for each call. Both directions first check that the entry lies within 31-bit offsets, which
 * keeps the later offset arithmetic from overflowing. Failures are silent: a read answers 0, a
 * write does nothing.
 */
#include "msgbase/lastread_file.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "fido/record_codec.h"
#include "msgbase/base_file.h"

namespace quorvex {

namespace {

constexpr std::int32_t kEntrySize = 4;

// An entry past 2 GiB is none: the file would first be filled with
// gigabytes of zeros.
bool EntryFits(std::int32_t user) {
  // Widened before the sum, so no user number overflows here. The highest accepted is 536870910,
  // whose entry ends at 2147483644.
  return user >= 0 && (std::int64_t{user} + 1) * kEntrySize <= std::numeric_limits<std::int32_t>::max();
}

void FillWithZeros(DataStream& file, std::int64_t from, std::int64_t to) {
  static constexpr unsigned char kZeros[1024] = {};
  file.Seek(from);
  // A gap of 2500 bytes is written as 1024, 1024 and 452.
  for (std::int64_t left = to - from; left > 0; left -= std::int64_t{sizeof kZeros}) {
    file.Write(kZeros, static_cast<std::int32_t>(std::min(left, std::int64_t{sizeof kZeros})));
  }
}

}  // namespace

std::int32_t ReadLastReadEntry(std::string_view fileName, std::int32_t user, const Profile& profile) {
  if (!EntryFits(user)) return 0;
  std::unique_ptr<BufferedFile> file = OpenBaseFile(fileName, kModeReadOnly, profile);
  if (!file) return 0;
  const std::int32_t offset = user * kEntrySize;
  if (file->GetSize() < offset + kEntrySize) return 0;
  unsigned char entry[kEntrySize] = {};
  file->Seek(offset);
  if (file->Read(entry, kEntrySize) != kEntrySize) return 0;
  return RecordReader(entry, kEntrySize).I32At(0);
}

void WriteLastReadEntry(std::string_view fileName, std::int32_t user, std::int32_t value, const Profile& profile) {
  if (!EntryFits(user)) return;
  std::unique_ptr<BufferedFile> file = OpenBaseFile(fileName, kModeWriteOnly, profile);
  if (!file) file = OpenBaseFile(fileName, kModeCreate, profile);
  if (!file) return;
  const std::int32_t offset = user * kEntrySize;
  const std::int64_t size = file->GetSize();
  // For user 5 and a file of 8 bytes, zeros go to offsets 8 to 19 and the entry to 20.
  if (size < offset) FillWithZeros(*file, size, offset);
  unsigned char entry[kEntrySize];
  RecordWriter(entry, kEntrySize).I32At(0, value);
  file->Seek(offset);
  file->Write(entry, kEntrySize);
  file->Close();
}

}  // namespace quorvex
