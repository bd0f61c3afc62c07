#pragma once
// The two files of an open Squish area: the data file, whose byte 0 carries
// the tossers' lock while it is open, and the index file. Records are read
// whole through a window on each file and written whole through their
// streams, and no read reaches past what a file holds.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fido/buffered_file.h"
#include "fido/profile.h"
#include "msgbase/base_file.h"
#include "msgbase/file_window.h"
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

  // Asked once per record of a walk: the known size is answered inline.
  std::int64_t DataSize() const { return data_ ? dataSize_.Of(*data_) : 0; }
  std::int64_t IndexSize() const { return index_ ? indexSize_.Of(*index_) : 0; }
  std::int32_t IndexCount() const;
  // Whether a frame at the offset with this room would reach past the data file.
  bool PastDataEnd(std::uint32_t offset, std::uint64_t room) const {
    return std::uint64_t{offset} + kSquishFrameHeaderSize + room > static_cast<std::uint64_t>(DataSize());
  }

  bool ReadHeader(SquishBaseHeader& header);
  // Inline, as the next one: both are read for every message of a walk. The
  // window holds only whole records of the file, so a record past its end
  // is never seen.
  bool ReadIndexRecord(std::int32_t index, SquishIndexRecord& record) {
    if (index < 0) return false;
    const auto* bytes = reinterpret_cast<const char*>(
        indexWindow_.View(*index_, IndexSize(), std::int64_t{index} * kSquishIndexRecordSize, kSquishIndexRecordSize));
    return bytes && DecodeSquishIndexRecord(std::string_view(bytes, kSquishIndexRecordSize), record);
  }
  // The frame header at the offset and, where the file holds it, a view of
  // the message header behind it (nullptr where not), which lasts until the
  // next read of the file; false when the frame header cannot be read. Both
  // are read where the window holds them.
  bool ViewMessageFrame(std::uint32_t offset, SquishFrameHeader& frame, const unsigned char*& header) {
    const bool withHeader = !PastDataEnd(offset, kSquishMessageHeaderSize);
    const std::size_t count = kSquishFrameHeaderSize + (withHeader ? kSquishMessageHeaderSize : 0);
    const unsigned char* bytes =
        offset == 0 || PastDataEnd(offset, 0) ? nullptr : dataWindow_.View(*data_, DataSize(), offset, count);
    if (!bytes ||
        !DecodeSquishFrameHeader(std::string_view(reinterpret_cast<const char*>(bytes), kSquishFrameHeaderSize), frame)) {
      return false;
    }
    header = withHeader ? bytes + kSquishFrameHeaderSize : nullptr;
    return true;
  }
  bool ReadFrameHeader(std::uint32_t offset, SquishFrameHeader& frame);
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
  bool ReadData(std::int64_t offset, void* out, std::uint32_t count);
  bool ReadIndex(std::int64_t offset, void* out, std::uint32_t count);
  static bool WriteAll(DataStream& file, const std::vector<Placed>& places);
  // What a file told so far, its size and its window, goes at every change of it.
  void ForgetData();
  void ForgetIndex();
  void ForgetFiles();

  std::unique_ptr<BufferedFile> data_;  // carries the tossers' lock
  std::unique_ptr<BufferedFile> index_;
  // Under the lock only our own writes change the files, so a walk reads
  // each block of them once, not once per record.
  mutable KnownSize dataSize_, indexSize_;
  FileWindow dataWindow_, indexWindow_;
};

}  // namespace quorvex
