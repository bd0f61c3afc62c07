/*
 * Opens, locks, reads and writes the data and index files of one area. Reads go through a window
 * and a remembered size for each file, and a change drops both before and after it, so that no
 * read answers from old contents. Records become encoded bytes with an offset (Placed), which
 * callers collect and pass to WriteData or WriteIndex. Reading and writing records needs both
 * files open; Close, Sync and the size queries also work when one is missing.
 */
#include "msgbase/squish/squish_files.h"

#include <algorithm>
#include <limits>

#include "fido/file_helpers.h"
#include "fido/record_codec.h"
#include "msgbase/base_file.h"

namespace quorvex {

SquishFiles::Placed SquishFiles::HeaderPlace(const SquishBaseHeader& header) {
  return Placed{0, std::string(RecordView(EncodeSquishBaseHeader(header)))};
}

SquishFiles::Placed SquishFiles::FramePlace(std::uint32_t offset, const SquishFrameHeader& frame) {
  return Placed{offset, std::string(RecordView(EncodeSquishFrameHeader(frame)))};
}

SquishFiles::Placed SquishFiles::IndexPlace(std::int32_t index, const SquishIndexRecord& record) {
  // The index counts from 0 and is widened before the multiplication, so the offset cannot
  // overflow 32 bits.
  return Placed{std::int64_t{index} * kSquishIndexRecordSize, std::string(RecordView(EncodeSquishIndexRecord(record)))};
}

// On failure, whatever was opened stays open, the lock included, until Close or the next attempt
// replaces it.
std::uint32_t SquishFiles::Open(std::string_view dataName, std::string_view indexName, const Profile& profile) {
  ForgetFiles();
  // A tosser that holds the area is waited for; nothing is read before.
  data_ = OpenBaseFile(dataName, kModeReadWrite, profile);
  if (!data_ || !data_->LockFirstByte()) return kSquishCannotOpenData;
  index_ = OpenBaseFile(indexName, kModeReadWrite, profile);
  return index_ ? 0 : kSquishCannotOpenIndex;
}

std::uint32_t SquishFiles::Create(std::string_view dataName, std::string_view indexName, const Profile& profile) {
  ForgetFiles();
  // An area that exists is emptied only under its lock.
  const bool exists = FileExists(dataName);
  data_ = OpenBaseFile(dataName, exists ? kModeReadWrite : kModeCreate, profile);
  if (!data_ || !data_->LockFirstByte()) return kSquishCannotCreateData;
  data_->Truncate();
  if (data_->Status() != kStatusOk) return kSquishCannotCreateData;
  // Reached only with the data file's lock held, so a refused lock leaves an existing index
  // untouched.
  index_ = OpenBaseFile(indexName, kModeCreate, profile);
  return index_ ? 0 : kSquishCannotCreateIndex;
}

void SquishFiles::Close() {
  if (index_) index_->Close();
  if (data_) data_->Close();
  index_.reset();
  data_.reset();
  ForgetFiles();
}

bool SquishFiles::Sync() {
  // The data file's result is kept rather than returned at once, so the index is synced even when
  // the data file refuses.
  const bool data = !data_ || data_->Sync();
  return (!index_ || index_->Sync()) && data;
}

bool SquishFiles::StillInPlace() const {
  return data_ && index_ && data_->StillAtItsName() && index_->StillAtItsName();
}

std::int32_t SquishFiles::IndexCount() const {
  // The division drops an incomplete record at the end of the file, and the count is capped at
  // what the 32-bit result can hold.
  const std::int64_t count = IndexSize() / kSquishIndexRecordSize;
  return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

void SquishFiles::ForgetData() {
  dataSize_.Forget();
  dataWindow_.Forget();
}

void SquishFiles::ForgetIndex() {
  indexSize_.Forget();
  indexWindow_.Forget();
}

void SquishFiles::ForgetFiles() {
  ForgetData();
  ForgetIndex();
}

bool SquishFiles::ReadData(std::int64_t offset, void* out, std::uint32_t count) {
  return dataWindow_.Read(*data_, DataSize(), offset, out, count);
}

bool SquishFiles::ReadIndex(std::int64_t offset, void* out, std::uint32_t count) {
  return indexWindow_.Read(*index_, IndexSize(), offset, out, count);
}

bool SquishFiles::ReadHeader(SquishBaseHeader& header) {
  SquishBaseHeaderBytes bytes;
  return ReadData(0, bytes.data(), kSquishBaseHeaderSize) && DecodeSquishBaseHeader(RecordView(bytes), header);
}

bool SquishFiles::ReadFrameHeader(std::uint32_t offset, SquishFrameHeader& frame) {
  SquishFrameHeaderBytes bytes;
  // Offset 0 means no frame in the chain links; the end check makes sure that the whole frame
  // header lies inside the file before it is read.
  return offset != 0 && !PastDataEnd(offset, 0) && ReadData(offset, bytes.data(), kSquishFrameHeaderSize) &&
         DecodeSquishFrameHeader(RecordView(bytes), frame);
}

// The range is checked against the end of the file, not against the frame's own frame_length,
// which is not known here: the caller must keep from + length within the room. The sum is 64 bits
// wide, so it cannot wrap.
bool SquishFiles::ReadRoom(std::uint32_t offset, std::uint32_t from, std::uint32_t length, void* out) {
  return !PastDataEnd(offset, std::uint64_t{from} + length) &&
         ReadData(std::int64_t{offset} + kSquishFrameHeaderSize + from, out, length);
}

bool SquishFiles::WriteAll(DataStream& file, const std::vector<Placed>& places) {
  file.Reset();
  for (const Placed& place : places) {
    file.Seek(place.offset);
    file.Write(place.bytes.data(), static_cast<std::int32_t>(place.bytes.size()));
  }
  // The status is read after the flush, because buffered bytes may fail to reach the file only
  // then.
  file.Flush();
  return file.Status() == kStatusOk;
}

bool SquishFiles::WriteData(const std::vector<Placed>& places) {
  ForgetData();
  const bool written = WriteAll(*data_, places);
  // Needed after a failed write too, which may have changed part of the file or its size.
  ForgetData();
  return written;
}

bool SquishFiles::WriteIndex(const std::vector<Placed>& places) {
  ForgetIndex();
  const bool written = WriteAll(*index_, places);
  ForgetIndex();
  return written;
}

// The index must be below IndexCount(), or the length computed for later would be negative.
// Removing index 1 of 5 reads records 2 to 4, writes them over 1 to 3 and cuts the file behind
// them, leaving 4. The read comes first because the old and new places overlap.
bool SquishFiles::RemoveIndexRecord(std::int32_t index) {
  const std::int64_t from = (std::int64_t{index} + 1) * kSquishIndexRecordSize;
  const std::int64_t end = std::int64_t{IndexCount()} * kSquishIndexRecordSize;
  std::string later(static_cast<std::size_t>(end - from), '\0');
  if (!ReadIndex(from, later.data(), static_cast<std::uint32_t>(end - from))) return false;
  ForgetIndex();
  index_->Seek(from - kSquishIndexRecordSize);
  index_->Write(later.data(), static_cast<std::int32_t>(later.size()));
  index_->Truncate();
  index_->Flush();
  ForgetIndex();
  return index_->Status() == kStatusOk;
}

void SquishFiles::CutBack(std::int64_t dataSize, std::int64_t indexSize) {
  ForgetFiles();
  // Both sizes must have been noted by the caller before the write. The qualified name is needed
  // because this method hides the free function of the same name.
  quorvex::CutBack(*data_, dataSize);
  quorvex::CutBack(*index_, indexSize);
  ForgetFiles();
}

}  // namespace quorvex
