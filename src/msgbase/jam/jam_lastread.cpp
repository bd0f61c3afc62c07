/*
 * Finds one user's record by loading the whole lastread file and scanning it from the start.
 * Reading and writing share that scan, so both settle on the same record when a user has several.
 */
#include "msgbase/jam/jam_lastread.h"

#include <string>

#include "msgbase/base_file.h"
#include "msgbase/jam/jam_records.h"

namespace quorvex {

namespace {

constexpr auto kRecordSize = static_cast<std::int32_t>(kJamLastReadRecordSize);

struct FoundRecord {
  std::int64_t offset = -1;  // -1: the user has none
  JamLastReadRecord record;
};

// The first record of the user among the whole records of the file.
bool FindRecord(DataStream& file, std::uint32_t user, FoundRecord& found) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return false;
  // With 40 bytes, the records at 0 and 16 are compared and the last 8 bytes ignored.
  for (std::size_t at = 0; at + kJamLastReadRecordSize <= bytes.size(); at += kJamLastReadRecordSize) {
    const JamLastReadRecord record = DecodeJamLastReadRecord(std::string_view(bytes).substr(at));
    if (record.userId == user) {
      found = {static_cast<std::int64_t>(at), record};
      return true;
    }
  }
  found.offset = -1;
  return true;
}

}  // namespace

std::uint32_t ReadJamLastRead(DataStream& file, std::uint32_t user) {
  FoundRecord found;
  if (!FindRecord(file, user, found) || found.offset < 0) return 0;
  return found.record.highReadMsg;
}

bool WriteJamLastRead(DataStream& file, std::uint32_t user, std::uint32_t value) {
  FoundRecord found;
  // A failed read must not pass for a missing record, or a second one could be appended for the
  // user.
  if (!FindRecord(file, user, found)) return false;
  if (found.offset < 0) {
    // A new record goes behind the last whole one.
    found.offset = file.GetSize() / kRecordSize * kRecordSize;
    found.record = {.userCrc = user, .userId = user};
  }
  // A found record keeps its stored userCrc; both marks take the value even when it is lower than
  // before.
  found.record.lastReadMsg = value;
  found.record.highReadMsg = value;
  return WriteFlushed(file, found.offset, RecordView(EncodeJamLastReadRecord(found.record)));
}

}  // namespace quorvex
