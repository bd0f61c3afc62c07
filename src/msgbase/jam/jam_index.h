#pragma once
// The index of a JAM area, held in memory as its file holds it: the record
// of message number n in slot n - BaseMsgNum. A change reaches memory only
// once the file has it, so both always tell the same numbers.

#include <cstddef>
#include <vector>

#include "fido/data_stream.h"
#include "msgbase/jam/jam_records.h"

namespace quorvex {

class JamIndex {
 public:
  // Every whole record of the file; bytes after the last one are no record.
  // False when the file cannot be read.
  bool Load(DataStream& file);
  // Writes the record into its slot, or appends it at slot Count(); false
  // when the file did not take it.
  bool Store(DataStream& file, std::size_t slot, const JamIndexRecord& record);
  // Removes the deleted records from the file and renumbers the messages
  // behind them. The live records are written first over the old ones, with
  // deleted ones filling up to the old end, then the file is cut: however far
  // it gets, the file tells the same messages in the same order.
  bool Pack(DataStream& file);

  std::size_t Count() const { return records_.size(); }
  // The records that are not deleted.
  std::size_t LiveCount() const;
  const JamIndexRecord& At(std::size_t slot) const { return records_[slot]; }
  void Clear() { records_.clear(); }

 private:
  std::vector<JamIndexRecord> records_;
};

}  // namespace quorvex
