#include "msgbase/jam/jam_index.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "msgbase/base_file.h"

namespace quorvex {

namespace {

constexpr auto kRecordSize = static_cast<std::int32_t>(kJamIndexRecordSize);

std::int64_t OffsetOf(std::size_t slot) { return static_cast<std::int64_t>(slot) * kRecordSize; }

bool FitsInFile(std::size_t slot) {
  return slot < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / kRecordSize);
}

void AppendRecord(std::string& bytes, const JamIndexRecord& record) {
  bytes.append(RecordView(EncodeJamIndexRecord(record)));
}

}  // namespace

// In blocks, so the file is never held whole beside its records.
bool JamIndex::Load(DataStream& file) {
  records_.clear();
  const std::int64_t size = file.GetSize();
  if (file.Status() != kStatusOk) return false;
  const std::int64_t count = size / kRecordSize;
  records_.reserve(static_cast<std::size_t>(count));
  constexpr std::int64_t kBlockRecords = 8192;
  const auto block = std::make_unique<char[]>(kBlockRecords * kJamIndexRecordSize);
  for (std::int64_t first = 0; first < count; first += kBlockRecords) {
    const std::int64_t records = std::min(kBlockRecords, count - first);
    const auto bytes = static_cast<std::size_t>(records) * kJamIndexRecordSize;
    if (!ReadExactly(file, first * kRecordSize, block.get(), static_cast<std::int32_t>(bytes))) return false;
    for (std::size_t at = 0; at < bytes; at += kJamIndexRecordSize) {
      records_.push_back(DecodeJamIndexRecord(std::string_view(block.get() + at, kJamIndexRecordSize)));
    }
  }
  return true;
}

std::size_t JamIndex::LiveCount() const {
  return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                [](const JamIndexRecord& record) { return !record.IsDeleted(); }));
}

bool JamIndex::Store(DataStream& file, std::size_t slot, const JamIndexRecord& record) {
  if (slot > records_.size() || !FitsInFile(slot)) return false;
  std::string bytes;
  AppendRecord(bytes, record);
  if (!WriteFlushed(file, OffsetOf(slot), bytes)) return false;
  if (slot == records_.size()) {
    records_.push_back(record);
  } else {
    records_[slot] = record;
  }
  return true;
}

bool JamIndex::Pack(DataStream& file) {
  std::vector<JamIndexRecord> live;
  std::copy_if(records_.begin(), records_.end(), std::back_inserter(live),
               [](const JamIndexRecord& record) { return !record.IsDeleted(); });
  const std::int64_t oldSize = file.GetSize();
  if (live.size() == records_.size() && oldSize == OffsetOf(records_.size())) return true;
  std::string bytes;
  for (const JamIndexRecord& record : live) AppendRecord(bytes, record);
  while (bytes.size() < records_.size() * kJamIndexRecordSize) AppendRecord(bytes, JamIndexRecord{});
  if (!WriteFlushed(file, 0, bytes)) return false;
  std::fill(std::copy(live.begin(), live.end(), records_.begin()), records_.end(), JamIndexRecord{});
  file.Seek(OffsetOf(live.size()));
  file.Truncate();
  file.Flush();
  if (file.Status() != kStatusOk) return false;
  records_ = std::move(live);
  return true;
}

}  // namespace quorvex
