/*
 * Maps slots to byte offsets in the index file, reads records through the window and writes
 * changes straight to the file. Open must succeed before Read, since it supplies the file and the
 * count. Store and Pack drop the window before writing, so even a failed write leaves no stale
 * bytes to be read.
 */
#include "msgbase/jam/jam_index.h"

#include <limits>
#include <string>

#include "msgbase/base_file.h"

namespace quorvex {

namespace {

bool FitsInFile(std::size_t slot) {
  return slot < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / kJamIndexRecordSize);
}

void AppendRecord(std::string& bytes, const JamIndexRecord& record) {
  bytes.append(RecordView(EncodeJamIndexRecord(record)));
}

}  // namespace

bool JamIndex::Open(DataStream& file) {
  Close();
  const std::int64_t size = file.GetSize();
  if (file.Status() != kStatusOk) return false;
  file_ = &file;
  count_ = static_cast<std::size_t>(size / static_cast<std::int64_t>(kJamIndexRecordSize));
  return true;
}

void JamIndex::Close() {
  file_ = nullptr;
  count_ = 0;
  window_.Forget();
}

bool JamIndex::CountLive(std::size_t& live) {
  live = 0;
  JamIndexRecord record;
  for (std::size_t slot = 0; slot < count_; ++slot) {
    if (!Read(slot, record)) return false;
    if (!record.IsDeleted()) ++live;
  }
  return true;
}

bool JamIndex::Store(std::size_t slot, const JamIndexRecord& record) {
  // A slot equal to the count appends; a higher one would leave a gap of undefined records.
  if (!file_ || slot > count_ || !FitsInFile(slot)) return false;
  std::string bytes;
  AppendRecord(bytes, record);
  window_.Forget();
  if (!WriteFlushed(*file_, SizeOfRecords(slot), bytes)) return false;
  if (slot == count_) ++count_;
  return true;
}

bool JamIndex::Pack() {
  if (!file_) return false;
  std::string bytes;
  std::size_t live = 0;
  JamIndexRecord record;
  for (std::size_t slot = 0; slot < count_; ++slot) {
    if (!Read(slot, record)) return false;
    if (record.IsDeleted()) continue;
    AppendRecord(bytes, record);
    ++live;
  }
  const std::int64_t oldSize = file_->GetSize();
  // Leftover bytes after the last whole record also force the rewrite, so that the cut below
  // removes them.
  if (live == count_ && oldSize == SizeOfRecords(count_)) return true;
  while (bytes.size() < static_cast<std::size_t>(SizeOfRecords(count_))) AppendRecord(bytes, JamIndexRecord{});
  window_.Forget();
  if (!WriteFlushed(*file_, 0, bytes)) return false;
  // For records A, deleted, B the file now holds A, B, deleted, and the cut leaves two. The count
  // changes only once that has succeeded.
  file_->Seek(SizeOfRecords(live));
  file_->Truncate();
  file_->Flush();
  if (file_->Status() != kStatusOk) return false;
  count_ = live;
  return true;
}

}  // namespace quorvex
