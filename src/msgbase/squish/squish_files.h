#pragma once
// The two files of an open Squish area: the data file, whose byte 0 carries
// the tossers' lock while it is open, and the index file. Records are read
// and written whole through their streams, and no read reaches past what a
// file holds.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fido/buffered_file.h"
#include "fido/profile.h"
#include "msgbase/base_file.h"
#include "msgbase/squish/squish_codes.h"
#include "msgbase/squish/squish_records.h"

namespace quorvex {

class SquishFiles {
 public:
  // Bytes for one place of a file.
  struct Placed {
    std::int64_t offset;
    std::string bytes;
  };
  static Placed HeaderPlace(const SquishBaseHeader& header);
  static Placed FramePlace(std::uint32_t offset, const SquishFrameHeader& frame);
  static Placed IndexPlace(std::int32_t index, const SquishIndexRecord& record);

  // Existing files, the data file under its lock, taken before anything is
  // read; 0, or the code of the file that could not be opened (the data
  // file also when its lock cannot be had).
  std::uint32_t Open(std::string_view dataName, std::string_view indexName, const Profile& profile);
  // Files made empty, the data file under its lock; 0 or the code of the
  // file that could not be created.
  std::uint32_t Create(std::string_view dataName, std::string_view indexName, const Profile& profile);
  // Closes both files, the data file and its lock last.
  void Close();
  // Both files durable; false when that was refused.
  bool Sync();
  // Whether both names still lead to the files held open.
  bool StillInPlace() const;

  std::int64_t DataSize() const;
  std::int64_t IndexSize() const;
  std::int32_t IndexCount() const;
  // Whether a frame at the offset with this room would reach past the data file.
  bool PastDataEnd(std::uint32_t offset, std::uint64_t room) const;

  bool ReadHeader(SquishBaseHeader& header);
  bool ReadIndexRecord(std::int32_t index, SquishIndexRecord& record);
  bool ReadFrameHeader(std::uint32_t offset, SquishFrameHeader& frame);
  // The frame header at the offset and, where the file holds it, the message
  // header behind it, in one read; false when the frame header cannot be
  // read. headerRead tells whether the message header was.
  bool ReadMessageFrame(std::uint32_t offset, SquishFrameHeader& frame, SquishMessageHeaderBytes& header,
                        bool& headerRead);
  // length bytes of the room of the frame at the offset, from its byte from.
  bool ReadRoom(std::uint32_t offset, std::uint32_t from, std::uint32_t length, void* out);

  // Writes the places, then flushes; false when the file reported an error.
  bool WriteData(const std::vector<Placed>& places);
  bool WriteIndex(const std::vector<Placed>& places);
  // The index without the record, the later ones moved down.
  bool RemoveIndexRecord(std::int32_t index);
  // After a failed write: each file cut back to the size it had before.
  void CutBack(std::int64_t dataSize, std::int64_t indexSize);

 private:
  static bool WriteAll(DataStream& file, const std::vector<Placed>& places);
  void ForgetSizes() {
    dataSize_.Forget();
    indexSize_.Forget();
  }

  std::unique_ptr<BufferedFile> data_;  // carries the tossers' lock
  std::unique_ptr<BufferedFile> index_;
  mutable KnownSize dataSize_, indexSize_;
};

}  // namespace quorvex
