#include "msgbase/squish/squish_files.h"

#include <algorithm>
#include <array>
#include <cstring>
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
  return Placed{std::int64_t{index} * kSquishIndexRecordSize, std::string(RecordView(EncodeSquishIndexRecord(record)))};
}

std::uint32_t SquishFiles::Open(std::string_view dataName, std::string_view indexName, const Profile& profile) {
  ForgetSizes();
  // A tosser that holds the area is waited for; nothing is read before.
  data_ = OpenBaseFile(dataName, kModeReadWrite, profile);
  if (!data_ || !data_->LockFirstByte()) return kSquishCannotOpenData;
  index_ = OpenBaseFile(indexName, kModeReadWrite, profile);
  return index_ ? 0 : kSquishCannotOpenIndex;
}

std::uint32_t SquishFiles::Create(std::string_view dataName, std::string_view indexName, const Profile& profile) {
  ForgetSizes();
  // An area that exists is emptied only under its lock.
  const bool exists = FileExists(dataName);
  data_ = OpenBaseFile(dataName, exists ? kModeReadWrite : kModeCreate, profile);
  if (!data_ || !data_->LockFirstByte()) return kSquishCannotCreateData;
  data_->Truncate();
  if (data_->Status() != kStatusOk) return kSquishCannotCreateData;
  index_ = OpenBaseFile(indexName, kModeCreate, profile);
  return index_ ? 0 : kSquishCannotCreateIndex;
}

void SquishFiles::Close() {
  if (index_) index_->Close();
  if (data_) data_->Close();
  index_.reset();
  data_.reset();
  ForgetSizes();
}

bool SquishFiles::Sync() {
  const bool data = !data_ || data_->Sync();
  return (!index_ || index_->Sync()) && data;
}

bool SquishFiles::StillInPlace() const {
  return data_ && index_ && data_->StillAtItsName() && index_->StillAtItsName();
}

std::int64_t SquishFiles::DataSize() const { return data_ ? dataSize_.Of(*data_) : 0; }

std::int64_t SquishFiles::IndexSize() const { return index_ ? indexSize_.Of(*index_) : 0; }

std::int32_t SquishFiles::IndexCount() const {
  const std::int64_t count = IndexSize() / kSquishIndexRecordSize;
  return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

bool SquishFiles::PastDataEnd(std::uint32_t offset, std::uint64_t room) const {
  return std::uint64_t{offset} + kSquishFrameHeaderSize + room > static_cast<std::uint64_t>(DataSize());
}

bool SquishFiles::ReadHeader(SquishBaseHeader& header) {
  SquishBaseHeaderBytes bytes;
  return ReadExactly(*data_, 0, bytes.data(), kSquishBaseHeaderSize) &&
         DecodeSquishBaseHeader(RecordView(bytes), header);
}

bool SquishFiles::ReadIndexRecord(std::int32_t index, SquishIndexRecord& record) {
  SquishIndexRecordBytes bytes;
  return index >= 0 && index < IndexCount() &&
         ReadExactly(*index_, std::int64_t{index} * kSquishIndexRecordSize, bytes.data(), kSquishIndexRecordSize) &&
         DecodeSquishIndexRecord(RecordView(bytes), record);
}

bool SquishFiles::ReadFrameHeader(std::uint32_t offset, SquishFrameHeader& frame) {
  SquishFrameHeaderBytes bytes;
  return offset != 0 && !PastDataEnd(offset, 0) && ReadExactly(*data_, offset, bytes.data(), kSquishFrameHeaderSize) &&
         DecodeSquishFrameHeader(RecordView(bytes), frame);
}

bool SquishFiles::ReadMessageFrame(std::uint32_t offset, SquishFrameHeader& frame, SquishMessageHeaderBytes& header,
                                   bool& headerRead) {
  std::array<unsigned char, kSquishFrameHeaderSize + kSquishMessageHeaderSize> bytes;
  headerRead = !PastDataEnd(offset, kSquishMessageHeaderSize);
  const std::uint32_t count = headerRead ? bytes.size() : kSquishFrameHeaderSize;
  if (offset == 0 || PastDataEnd(offset, 0) || !ReadExactly(*data_, offset, bytes.data(), count) ||
      !DecodeSquishFrameHeader(RecordView(bytes), frame)) {
    return false;
  }
  if (headerRead) std::memcpy(header.data(), bytes.data() + kSquishFrameHeaderSize, header.size());
  return true;
}

bool SquishFiles::ReadRoom(std::uint32_t offset, std::uint32_t from, std::uint32_t length, void* out) {
  return !PastDataEnd(offset, std::uint64_t{from} + length) &&
         ReadExactly(*data_, std::int64_t{offset} + kSquishFrameHeaderSize + from, out, length);
}

bool SquishFiles::WriteAll(DataStream& file, const std::vector<Placed>& places) {
  file.Reset();
  for (const Placed& place : places) {
    file.Seek(place.offset);
    file.Write(place.bytes.data(), static_cast<std::int32_t>(place.bytes.size()));
  }
  file.Flush();
  return file.Status() == kStatusOk;
}

bool SquishFiles::WriteData(const std::vector<Placed>& places) {
  dataSize_.Forget();
  const bool written = WriteAll(*data_, places);
  dataSize_.Forget();
  return written;
}

bool SquishFiles::WriteIndex(const std::vector<Placed>& places) {
  indexSize_.Forget();
  const bool written = WriteAll(*index_, places);
  indexSize_.Forget();
  return written;
}

bool SquishFiles::RemoveIndexRecord(std::int32_t index) {
  const std::int64_t from = (std::int64_t{index} + 1) * kSquishIndexRecordSize;
  const std::int64_t end = std::int64_t{IndexCount()} * kSquishIndexRecordSize;
  std::string later(static_cast<std::size_t>(end - from), '\0');
  if (!ReadExactly(*index_, from, later.data(), static_cast<std::int32_t>(end - from))) return false;
  index_->Seek(from - kSquishIndexRecordSize);
  index_->Write(later.data(), static_cast<std::int32_t>(later.size()));
  index_->Truncate();
  index_->Flush();
  indexSize_.Forget();
  return index_->Status() == kStatusOk;
}

void SquishFiles::CutBack(std::int64_t dataSize, std::int64_t indexSize) {
  ForgetSizes();
  quorvex::CutBack(*data_, dataSize);
  quorvex::CutBack(*index_, indexSize);
  ForgetSizes();
}

}  // namespace quorvex
