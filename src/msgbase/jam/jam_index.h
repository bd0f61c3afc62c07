#pragma once
// The index of a JAM area, read through a window on its file as it is
// asked: the record of message number n in slot n - BaseMsgNum. Nothing of
// it is held but the window, so a walk reads the file once, block by block,
// and a million messages cost no more memory than ten. A change goes to the
// file, and the window forgets what it held.

#include <cstddef>
#include <cstdint>

#include "fido/data_stream.h"
#include "msgbase/file_window.h"
#include "msgbase/jam/jam_records.h"

namespace quorvex {

class JamIndex {
 public:
  // The file's whole records; bytes after the last one are no record. False
  // when the file's size cannot be told.
  bool Open(DataStream& file);
  void Close();

  std::size_t Count() const { return count_; }
  // The record of a slot below Count(); false when it could not be read.
  bool Read(std::size_t slot, JamIndexRecord& record) {
    const unsigned char* bytes = window_.View(*file_, SizeOfRecords(count_), SizeOfRecords(slot), kJamIndexRecordSize);
    if (!bytes) return false;
    record = DecodeJamIndexRecord(std::string_view(reinterpret_cast<const char*>(bytes), kJamIndexRecordSize));
    return true;
  }
  // The records that are not deleted; false when one could not be read.
  bool CountLive(std::size_t& live);
  // Writes the record into its slot, or appends it at slot Count(); false
  // when the file did not take it.
  bool Store(std::size_t slot, const JamIndexRecord& record);
  // Removes the deleted records from the file and renumbers the messages
  // behind them. The live records are written first over the old ones, with
  // deleted ones filling up to the old end, then the file is cut: however far
  // it gets, the file tells the same messages in the same order.
  bool Pack();

 private:
  static std::int64_t SizeOfRecords(std::size_t count) {
    return static_cast<std::int64_t>(count) * static_cast<std::int64_t>(kJamIndexRecordSize);
  }

  DataStream* file_ = nullptr;
  std::size_t count_ = 0;
  FileWindow window_;
};

}  // namespace quorvex
