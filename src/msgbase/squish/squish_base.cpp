#include "msgbase/squish/squish_base.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "fido/file_helpers.h"
#include "fido/signal_hold.h"
#include "msgbase/base_file.h"
#include "msgbase/lastread_file.h"
#include "msgbase/squish/squish_chains.h"
#include "msgbase/squish/squish_control.h"
#include "msgbase/squish/squish_name_hash.h"
#include "msgbase/zero_terminated_field.h"

namespace quorvex {

namespace {

// Upper case as the format names them; a lower-case file is found as well.
constexpr std::string_view kDataExtension = "SQD";
constexpr std::string_view kIndexExtension = "SQI";
constexpr std::string_view kLastReadExtension = "SQL";

constexpr std::uint32_t kLargestOffset = std::numeric_limits<std::int32_t>::max();

SquishBaseHeader CreationHeader() {
  SquishBaseHeader header;
  header.len = kSquishBaseHeaderSize;
  header.uid = 1;
  SetFieldText(header.base, "$ZUBEL$");
  header.end_frame = kSquishBaseHeaderSize;
  header.max_msg = 65535;
  header.keep_days = 32767;
  header.sz_sqhdr = kSquishFrameHeaderSize;
  return header;
}

template <std::size_t N>
std::string_view AsText(const std::array<unsigned char, N>& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), N);
}

std::string FrameBytes(const SquishFrameHeader& frame) { return std::string(AsText(EncodeSquishFrameHeader(frame))); }

}  // namespace

SquishBase::SquishBase(const Profile& profile) : MessageBase(profile) {}

SquishBase::~SquishBase() { CloseArea(); }

bool SquishBase::TakePath(std::string_view path) {
  path_ = path;
  if (path_.empty() || path_.back() != '.') path_ += '.';
  // A name cut at 255 characters would open some other file.
  return path.size() + 1 + kDataExtension.size() <= ShortString::kMax;
}

ShortString SquishBase::FileName(std::string_view extension) const { return path_ + extension; }

bool SquishBase::GiveUpOpening(std::uint32_t code) {
  data_.reset();
  index_.reset();
  lock_.Release();
  path_.clear();
  return Fail(code);
}

bool SquishBase::OpenArea(std::string_view path) {
  CloseArea();
  if (!TakePath(path)) return GiveUpOpening(kSquishNoDataFile);
  const ShortString dataName = FileName(kDataExtension);
  const ShortString indexName = FileName(kIndexExtension);
  if (!FileExists(dataName)) return GiveUpOpening(kSquishNoDataFile);
  if (!FileExists(indexName)) return GiveUpOpening(kSquishNoIndexFile);
  // A tosser that holds the area is waited for; nothing is read before.
  if (!lock_.LockFirstByte(dataName)) return GiveUpOpening(kSquishCannotOpenData);
  data_ = OpenBaseFile(dataName, kModeReadWrite);
  if (!data_) return GiveUpOpening(kSquishCannotOpenData);
  index_ = OpenBaseFile(indexName, kModeReadWrite);
  if (!index_) return GiveUpOpening(kSquishCannotOpenIndex);
  if (!ReadBaseHeader()) return GiveUpOpening(kSquishCannotOpenData);
  ReadIndexCount();
  SetOpened(true);
  return true;
}

bool SquishBase::CreateArea(std::string_view path) {
  CloseArea();
  if (!TakePath(path)) return GiveUpOpening(kSquishCannotCreateData);
  const ShortString dataName = FileName(kDataExtension);
  // An area that exists is emptied only under its lock.
  if (FileExists(dataName) && !lock_.LockFirstByte(dataName)) return GiveUpOpening(kSquishCannotCreateData);
  data_ = OpenBaseFile(dataName, kModeCreate);
  if (!data_ || (!lock_.Held() && !lock_.LockFirstByte(dataName))) return GiveUpOpening(kSquishCannotCreateData);
  index_ = OpenBaseFile(FileName(kIndexExtension), kModeCreate);
  if (!index_) return GiveUpOpening(kSquishCannotCreateIndex);
  if (!WriteHeader(CreationHeader())) return GiveUpOpening(kSquishCannotCreateData);
  indexCount_ = 0;
  SetOpened(true);
  return true;
}

void SquishBase::CloseArea() {
  ForgetOpenMessage();
  if (IsOpened() && !headerWritten_) WriteHeader(header_);
  if (data_) data_->Close();
  if (index_) index_->Close();
  data_.reset();
  index_.reset();
  lock_.Release();
  path_.clear();
  header_ = SquishBaseHeader{};
  headerWritten_ = true;
  indexCount_ = 0;
  SetOpened(false);
}

void SquishBase::ReadIndexCount() {
  index_->Reset();
  indexCount_ = std::max(index_->GetSize(), 0) / static_cast<std::int32_t>(kSquishIndexRecordSize);
}

// A number without an index record does not exist, whatever num_msg says.
std::int32_t SquishBase::ExistingCount() const {
  return static_cast<std::int32_t>(std::min<std::uint32_t>(header_.num_msg, static_cast<std::uint32_t>(indexCount_)));
}

bool SquishBase::MessageExists(std::int32_t number) { return number >= 1 && number <= ExistingCount(); }

std::int32_t SquishBase::CurrentUid() {
  SquishIndexRecord record;
  if (!MessageExists(CurrentNumber()) || !ReadIndexRecord(CurrentNumber() - 1, record)) return 0;
  return static_cast<std::int32_t>(record.umsgid);
}

void SquishBase::SeekUid(std::int32_t uid) {
  SquishIndexRecord record;
  for (std::int32_t index = 0; index < ExistingCount() && ReadIndexRecord(index, record); ++index) {
    if (record.umsgid == static_cast<std::uint32_t>(uid)) {
      SetCurrentNumber(index + 1);
      return;
    }
  }
  SetCurrentNumber(0);
}

bool SquishBase::ReadExactly(DataStream& file, std::uint32_t offset, void* out, std::uint32_t count) {
  file.Reset();
  file.Seek(static_cast<std::int32_t>(offset));
  const auto wanted = static_cast<std::int32_t>(count);
  return file.Read(out, wanted) == wanted && file.Status() == kStatusOk;
}

bool SquishBase::PastDataEnd(std::uint32_t offset, std::uint32_t room) const {
  return std::uint64_t{offset} + kSquishFrameHeaderSize + room > static_cast<std::uint64_t>(data_->GetSize());
}

bool SquishBase::ReadBaseHeader() {
  SquishBaseHeaderBytes bytes{};
  if (!ReadExactly(*data_, 0, bytes.data(), kSquishBaseHeaderSize)) return false;
  DecodeSquishBaseHeader(AsText(bytes), header_);
  headerWritten_ = true;
  return true;
}

bool SquishBase::ReadIndexRecord(std::int32_t index, SquishIndexRecord& record) {
  SquishIndexRecordBytes bytes{};
  return ReadExactly(*index_, static_cast<std::uint32_t>(index) * kSquishIndexRecordSize, bytes.data(),
                     kSquishIndexRecordSize) &&
         DecodeSquishIndexRecord(AsText(bytes), record);
}

bool SquishBase::ReadFrameHeader(std::uint32_t offset, SquishFrameHeader& frame) {
  SquishFrameHeaderBytes bytes{};
  return offset != 0 && !PastDataEnd(offset, 0) && ReadExactly(*data_, offset, bytes.data(), kSquishFrameHeaderSize) &&
         DecodeSquishFrameHeader(AsText(bytes), frame);
}

void SquishBase::ForgetOpenMessage() {
  EndText();
  number_ = 0;
  isNew_ = false;
}

bool SquishBase::OpenMessage() {
  ForgetOpenMessage();
  frameOffset_ = 0;
  frame_ = SquishFrameHeader{};
  message_ = SquishMessageHeader{};
  record_ = SquishIndexRecord{};
  const std::int32_t number = CurrentNumber();
  if (number == 0) return Fail(kSquishNoCurrent);
  if (!MessageExists(number) || !ReadIndexRecord(number - 1, record_)) return Fail(kSquishIndexFailed);
  if (!LoadMessageFrame(record_.ofs)) return false;
  if (!StartText() || !LoadMessage()) {
    EndText();
    return Fail(kSquishFrameFailed);
  }
  number_ = number;
  SetTextPos(0);
  return true;
}

// The message must lie inside its frame and the frame inside the file, so
// nothing past what the file holds is read or allocated.
bool SquishBase::LoadMessageFrame(std::uint32_t offset) {
  frameOffset_ = offset;
  if (offset < kSquishBaseHeaderSize || !ReadFrameHeader(offset, frame_)) return Fail(kSquishFrameFailed);
  if (frame_.id != kSquishFrameId) return Fail(kSquishNotAFrame);
  const std::uint64_t headerAndControl = std::uint64_t{kSquishMessageHeaderSize} + frame_.clen;
  if (frame_.frame_type != kSquishMessageFrame || frame_.msg_length > frame_.frame_length ||
      PastDataEnd(offset, frame_.msg_length) || frame_.msg_length < headerAndControl ||
      frame_.clen >= kSquishControlLimit || frame_.msg_length - headerAndControl > std::uint64_t{kMaxTextSize} + 1) {
    return Fail(kSquishFrameFailed);
  }
  return true;
}

// Header, control information and text in one transfer.
bool SquishBase::LoadMessage() {
  std::string bytes(frame_.msg_length, '\0');
  if (!ReadExactly(*data_, frameOffset_ + kSquishFrameHeaderSize, bytes.data(), frame_.msg_length)) return false;
  const std::string_view stored(bytes);
  DecodeSquishMessageHeader(stored, message_);
  std::string_view text = stored.substr(kSquishMessageHeaderSize + frame_.clen);
  // Only a NUL is the terminator: other programs store the text without one.
  terminated_ = !text.empty() && text.back() == '\0';
  if (terminated_) text.remove_suffix(1);
  std::string lines;
  // A kludge line cut on reading would lose its tail when written back.
  readWhole_ = KludgeLinesOfControl(stored.substr(kSquishMessageHeaderSize, frame_.clen), lines);
  TextStream()->Write(lines.data(), static_cast<std::int32_t>(lines.size()));
  TextStream()->Write(text.data(), static_cast<std::int32_t>(text.size()));
  return true;
}

bool SquishBase::CloseMessage() {
  if (!HasOpenMessage()) return false;
  ForgetOpenMessage();
  return true;
}

ShortString SquishBase::GetFrom() { return FieldText(message_.from); }

ShortString SquishBase::GetTo() { return FieldText(message_.to); }

ShortString SquishBase::GetSubject() { return FieldText(message_.subj); }

void SquishBase::SetFrom(std::string_view name) { SetFieldText(message_.from, name); }

void SquishBase::SetTo(std::string_view name) { SetFieldText(message_.to, name); }

void SquishBase::SetSubject(std::string_view subject) { SetFieldText(message_.subj, subject); }

bool SquishBase::TestAttribute(MessageAttribute attribute) {
  return TestAttributeBits(message_.attr, TranslateAttribute(attribute, AttributeFormat::Squish, profile()));
}

void SquishBase::SetAttribute(MessageAttribute attribute, bool on) {
  message_.attr = SetAttributeBits(message_.attr, TranslateAttribute(attribute, AttributeFormat::Squish, profile()), on);
}

void SquishBase::GetDateWritten(TimeStamp& date) { UnpackSquishDate(message_.date_written, date); }

void SquishBase::GetDateArrived(TimeStamp& date) { UnpackSquishDate(message_.date_arrived, date); }

void SquishBase::SetDateWritten(const TimeStamp& date) { message_.date_written = PackSquishDate(date); }

void SquishBase::SetDateArrived(const TimeStamp& date) { message_.date_arrived = PackSquishDate(date); }

bool SquishBase::SplitText(StoredMessage& stored) {
  const std::string text = WholeText();
  std::size_t bodyStart = 0;
  if (!ControlOfKludgeLines(text, stored.control, bodyStart)) return false;
  stored.body = text.substr(bodyStart);
  if (stored.body.size() > static_cast<std::size_t>(kMaxTextSize)) return false;
  stored.msgLength = static_cast<std::uint32_t>(kSquishMessageHeaderSize + stored.control.size() +
                                                stored.body.size() + (terminated_ ? 1 : 0));
  return true;
}

// The header fields a write recomputes, then the header, the control
// information and the body. The kludges overlay the stored addresses, so an
// address that no kludge names is kept.
std::string SquishBase::MessageBytes(const StoredMessage& stored) {
  ApplyKludges(message_.orig, message_.dest);
  message_.utc_ofs = 0;
  TimeStamp written;
  GetDateWritten(written);
  SetFieldText(message_.ftsc_date, FtsDate(written));
  std::string bytes(AsText(EncodeSquishMessageHeader(message_)));
  bytes += stored.control;
  bytes += stored.body;
  if (terminated_) bytes.push_back('\0');
  return bytes;
}

SquishBase::Placed SquishBase::IndexPlace(std::int32_t index, const SquishIndexRecord& record) const {
  return Placed{static_cast<std::uint32_t>(index) * kSquishIndexRecordSize,
                std::string(AsText(EncodeSquishIndexRecord(record)))};
}

SquishBase::Placed SquishBase::FramePlace(std::uint32_t offset, const SquishFrameHeader& frame) const {
  return Placed{offset, FrameBytes(frame)};
}

bool SquishBase::WriteAll(DataStream& file, const std::vector<Placed>& writes) {
  file.Reset();
  for (const Placed& write : writes) {
    file.Seek(static_cast<std::int32_t>(write.offset));
    file.Write(write.bytes.data(), static_cast<std::int32_t>(write.bytes.size()));
  }
  file.Flush();
  return file.Status() == kStatusOk;
}

bool SquishBase::WriteData(const std::vector<Placed>& writes) { return WriteAll(*data_, writes); }

bool SquishBase::WriteIndex(const std::vector<Placed>& writes) { return WriteAll(*index_, writes); }

bool SquishBase::WriteHeader(const SquishBaseHeader& header) { return WriteWithHeader({}, header); }

// One flush for the frames and the base header that describe one state of
// the chains.
bool SquishBase::WriteWithHeader(std::vector<Placed> frames, const SquishBaseHeader& header) {
  frames.push_back(Placed{0, std::string(AsText(EncodeSquishBaseHeader(header)))});
  if (!WriteData(frames)) return false;
  header_ = header;
  headerWritten_ = true;
  return true;
}

void SquishBase::Undo(std::int32_t dataSize, std::int32_t indexSize) {
  for (auto [file, size] : {std::pair{data_.get(), dataSize}, std::pair{index_.get(), indexSize}}) {
    file->Reset();
    if (file->GetSize() <= size) continue;
    file->Seek(size);
    file->Truncate();
    file->Flush();
  }
  ReadBaseHeader();
}

SquishChainEdit SquishBase::EditChains(SquishBaseHeader& planned) {
  return SquishChainEdit(planned, static_cast<std::uint32_t>(std::max(data_->GetSize(), 0)),
                         [this](std::uint32_t offset, SquishFrameHeader& frame) { return ReadFrameHeader(offset, frame); });
}

std::vector<SquishBase::Placed> SquishBase::FramePlaces(const std::map<std::uint32_t, SquishFrameHeader>& frames) const {
  std::vector<Placed> places;
  for (const auto& [offset, frame] : frames) places.push_back(FramePlace(offset, frame));
  return places;
}

// Behind a stored message or a removed one: when this fails, a frame is
// lost from the chains, never a message, and the base header stays as the
// disk holds it, which agrees with the chains there.
void SquishBase::JoinChains(const std::map<std::uint32_t, SquishFrameHeader>& frames, const SquishBaseHeader& planned) {
  if (!WriteWithHeader(FramePlaces(frames), planned)) ReadBaseHeader();
}

void SquishBase::TakeWrittenMessage(std::uint32_t offset, const SquishFrameHeader& frame) {
  frameOffset_ = offset;
  frame_ = frame;
  isNew_ = false;
}

bool SquishBase::WriteMessage() {
  if (!IsOpened() || !HasOpenMessage() || number_ == 0) return Fail(kSquishFrameFailed);
  StoredMessage stored;
  // A message read only in part, or one that would not read back whole, is not written.
  if (!readWhole_ || !SplitText(stored)) return Fail(kSquishFrameFailed);
  const CriticalSection holdSignals;
  if (!isNew_ && frame_.frame_length >= stored.msgLength) return RewriteInPlace(stored);
  return WriteToOtherFrame(stored);
}

SquishFrameHeader SquishBase::StoredFrame(const StoredMessage& stored) const {
  SquishFrameHeader frame = frame_;
  frame.id = kSquishFrameId;
  frame.msg_length = stored.msgLength;
  frame.clen = static_cast<std::uint32_t>(stored.control.size());
  frame.frame_type = kSquishMessageFrame;
  frame.rsvd = 0;
  return frame;
}

SquishIndexRecord SquishBase::StoredRecord(std::uint32_t offset) {
  SquishIndexRecord record = record_;
  record.ofs = offset;
  record.hash = NameHash(GetTo());
  return record;
}

// One write of the frame stores the message; the index record follows only
// when the addressee, and so its hash, changed.
bool SquishBase::RewriteInPlace(const StoredMessage& stored) {
  if (PastDataEnd(frameOffset_, frame_.frame_length)) return Fail(kSquishFrameFailed);
  const SquishFrameHeader frame = StoredFrame(stored);
  if (!WriteData({Placed{frameOffset_, FrameBytes(frame) + MessageBytes(stored)}})) return Fail(kSquishFrameFailed);
  TakeWrittenMessage(frameOffset_, frame);
  const SquishIndexRecord record = StoredRecord(frameOffset_);
  if (record != record_ && WriteIndex({IndexPlace(number_ - 1, record)})) record_ = record;
  return true;
}

// Every frame the move touches is checked, and every edit of the chains
// planned, before anything is written.
bool SquishBase::PlanOtherFrame(const StoredMessage& stored, OtherFramePlan& plan) {
  plan.frame = StoredFrame(stored);
  plan.planned = header_;
  SquishChainEdit chains = EditChains(plan.planned);
  if ((!isNew_ && !chains.FitsInFile(frameOffset_, frame_.frame_length)) || !TakeRoom(chains, plan)) return false;
  plan.taken = plan.planned;
  plan.takenFrames = chains.TakeChanged();
  if (!plan.fromFree) plan.planned.end_frame = plan.target + kSquishFrameHeaderSize + plan.frame.frame_length;
  if (!LinkIntoMessages(chains, plan)) return false;
  plan.linkedFrames = chains.TakeChanged();
  if (isNew_) {
    plan.planned.num_msg = std::max(plan.planned.num_msg, static_cast<std::uint32_t>(number_));
    plan.planned.high_msg = plan.planned.num_msg;
    plan.planned.uid = std::max(plan.planned.uid, message_.umsgid + 1);
  }
  return true;
}

// The first free frame that holds the message, or the end of the file.
bool SquishBase::TakeRoom(SquishChainEdit& chains, OtherFramePlan& plan) {
  const std::uint32_t length = plan.frame.msg_length;
  SquishFrameHeader freeFrame;
  if (!chains.FirstFit(length, plan.target, freeFrame)) return false;
  plan.fromFree = plan.target != 0;
  if (plan.fromFree) {
    plan.frame.frame_length = freeFrame.frame_length;
    return chains.Unlink(SquishChain::Free, plan.target, freeFrame);
  }
  plan.target = plan.planned.end_frame;
  plan.frame.frame_length = length;
  // An end_frame inside the file would append over frames.
  return plan.target >= kSquishBaseHeaderSize && plan.target >= static_cast<std::uint32_t>(data_->GetSize()) &&
         std::uint64_t{plan.target} + kSquishFrameHeaderSize + length <= kLargestOffset;
}

// A new message ends the message chain; a moved one takes the place of its
// old frame, which joins the end of the free chain.
bool SquishBase::LinkIntoMessages(SquishChainEdit& chains, OtherFramePlan& plan) {
  if (isNew_) {
    plan.frame.prev_frame = plan.planned.last_frame;
    plan.frame.next_frame = 0;
  } else if (!chains.Unlink(SquishChain::Messages, frameOffset_, frame_)) {
    return false;
  }
  SquishFrameHeader released = frame_;
  return chains.LinkBetween(SquishChain::Messages, plan.target, plan.frame) &&
         (isNew_ || chains.Release(frameOffset_, released));
}

// The writes run so that a failure leaves the message as it was until one
// write makes it whole: its index record when it moves, the base header's
// count when it is new. What follows only joins the chains behind it.
bool SquishBase::WriteToOtherFrame(const StoredMessage& stored) {
  OtherFramePlan plan;
  if (!PlanOtherFrame(stored, plan)) return Fail(kSquishFrameFailed);
  const std::int32_t dataSize = data_->GetSize();
  const std::int32_t indexSize = index_->GetSize();
  const SquishIndexRecord record = StoredRecord(plan.target);
  const std::string message = MessageBytes(stored);
  // The room no chain refers to yet; a taken free frame keeps its header until it leaves the free chain.
  const Placed room = plan.fromFree ? Placed{plan.target + kSquishFrameHeaderSize, message}
                                    : Placed{plan.target, FrameBytes(plan.frame) + message};
  std::vector<Placed> take = FramePlaces(plan.takenFrames);
  take.push_back(FramePlace(plan.target, plan.frame));
  const auto failed = [&](std::uint32_t code) {
    Undo(dataSize, indexSize);
    return Fail(code);
  };
  if (!WriteData({room})) return failed(kSquishFrameFailed);
  if (plan.fromFree && !WriteWithHeader(take, plan.taken)) return failed(kSquishFrameFailed);
  if (!WriteIndex({IndexPlace(number_ - 1, record)})) return failed(kSquishIndexFailed);
  if (isNew_ && !WriteHeader(plan.planned)) return failed(kSquishFrameFailed);
  JoinChains(plan.linkedFrames, plan.planned);
  record_ = record;
  indexCount_ = std::max(indexCount_, number_);
  TakeWrittenMessage(plan.target, plan.frame);
  return true;
}

bool SquishBase::CreateMessage() {
  if (!IsOpened()) return false;
  ForgetOpenMessage();
  const std::int32_t number = ExistingCount() + 1;
  SetCurrentNumber(number);
  frameOffset_ = 0;
  message_ = SquishMessageHeader{};
  message_.attr = kSquishUidValid;
  message_.umsgid = header_.uid++;
  headerWritten_ = false;
  frame_ = SquishFrameHeader{};
  frame_.id = kSquishFrameId;
  record_ = SquishIndexRecord{};
  record_.umsgid = message_.umsgid;
  if (!StartText()) return false;
  number_ = number;
  isNew_ = true;
  terminated_ = true;
  readWhole_ = true;
  return true;
}

// The index loses the record first: from then on the message is gone,
// whatever happens to the chains behind it.
bool SquishBase::DeleteMessage() {
  if (!IsOpened() || !HasOpenMessage() || isNew_ || number_ == 0) return false;
  SquishBaseHeader planned = header_;
  SquishChainEdit chains = EditChains(planned);
  SquishFrameHeader released = frame_;
  if (!chains.FitsInFile(frameOffset_, frame_.frame_length) ||
      !chains.Unlink(SquishChain::Messages, frameOffset_, frame_) || !chains.Release(frameOffset_, released)) {
    return Fail(kSquishFrameFailed);
  }
  planned.num_msg = planned.num_msg > 0 ? planned.num_msg - 1 : 0;
  planned.high_msg = planned.num_msg;
  const CriticalSection holdSignals;
  if (!RemoveIndexRecord(number_ - 1)) {
    ReadIndexCount();
    return Fail(kSquishIndexFailed);
  }
  JoinChains(chains.TakeChanged(), planned);
  SetCurrentNumber(number_ - 1);
  number_ = 0;
  return true;
}

bool SquishBase::RemoveIndexRecord(std::int32_t index) {
  const std::uint32_t from = static_cast<std::uint32_t>(index + 1) * kSquishIndexRecordSize;
  const std::uint32_t end = static_cast<std::uint32_t>(indexCount_) * kSquishIndexRecordSize;
  std::string later(end - from, '\0');
  if (!ReadExactly(*index_, from, later.data(), end - from)) return false;
  index_->Seek(static_cast<std::int32_t>(from - kSquishIndexRecordSize));
  index_->Write(later.data(), static_cast<std::int32_t>(later.size()));
  index_->Truncate();
  index_->Flush();
  if (index_->Status() != kStatusOk) return false;
  --indexCount_;
  return true;
}

std::int32_t SquishBase::GetLastRead(std::int32_t user) {
  if (!profile().hasLastRead || !IsOpened()) return 0;
  return ReadLastReadEntry(FileName(kLastReadExtension), user);
}

void SquishBase::SetLastRead(std::int32_t user, std::int32_t value) {
  if (profile().hasLastRead && IsOpened()) WriteLastReadEntry(FileName(kLastReadExtension), user, value);
}

}  // namespace quorvex
