#include "msgbase/msg/fido_msg_base.h"

#include <vector>

#include "fido/file_finder.h"
#include "fido/file_helpers.h"
#include "fido/record_codec.h"
#include "fido/termination_hold.h"
#include "fido/text.h"
#include "msgbase/base_file.h"
#include "msgbase/lastread_file.h"
#include "msgbase/msg/msg_date.h"
#include "msgbase/zero_terminated_field.h"

namespace quorvex {

namespace {

// Ordinary and read-only files: hidden ones and subdirectories are no messages.
constexpr std::uint16_t kMessageFileAttributes = 0x21;

// Lower case, as the *.MSG tossers of this platform name their files; an
// existing file is found whatever the case of its name.
constexpr std::string_view kMessageExtension = ".msg";
constexpr std::string_view kLastReadName = "lastread";
constexpr std::string_view kLongestFileName = "61439.msg";

// The number before the first "." of a file name, 0 when it is none.
std::int32_t NumberOfName(std::string_view name) { return StrToInt(name.substr(0, name.find('.'))); }

}  // namespace

FidoMsgBase::FidoMsgBase(const Profile& profile) : MessageBase(profile) {}

FidoMsgBase::~FidoMsgBase() {
  if (messageFile_) CloseMessage();
  CloseArea();
}

void FidoMsgBase::SetAreaDirectory(std::string_view path) {
  SetOpened(false);
  lock_.Release();
  directory_ = AddBackslash(path);
}

bool FidoMsgBase::OpenArea(std::string_view path) {
  SetAreaDirectory(path);
  if (!HoldsEveryFileName() || !DirectoryExists(directory_) || !LockAndScan()) return FailOpening(kMsgNoDirectory);
  return true;
}

bool FidoMsgBase::CreateArea(std::string_view path) {
  SetAreaDirectory(path);
  if (!HoldsEveryFileName() || !MakeDirectory(directory_) || !LockAndScan()) return FailOpening(kMsgNoDirectory);
  return true;
}

bool FidoMsgBase::FailOpening(std::uint32_t code) {
  lock_.Release();
  directory_.clear();
  return Fail(code);
}

// A second run on the area waits for the lock, so no report is digested twice.
bool FidoMsgBase::LockAndScan() {
  if (!lock_.Take(directory_) || !ScanDirectory()) return false;
  SetOpened(true);
  return true;
}

// A name cut at 255 characters would open some other file.
bool FidoMsgBase::HoldsEveryFileName() const {
  return directory_.size() + kLongestFileName.size() <= ShortString::kMax;
}

// Every write went to its message file at once: nothing is left to write.
bool FidoMsgBase::CloseArea() {
  directory_.clear();
  lock_.Release();
  SetOpened(false);
  return true;
}

bool FidoMsgBase::IsAreaNumber(std::int32_t number) const {
  return number >= 1 && number <= profile().highestMsgNumber && number < kNumberBits;
}

void FidoMsgBase::MarkNumber(std::int32_t number, bool exists) {
  if (number >= 0 && number < kNumberBits) numbers_.set(static_cast<std::size_t>(number), exists);
}

bool FidoMsgBase::MessageExists(std::int32_t number) {
  return number >= 0 && number < kNumberBits && numbers_.test(static_cast<std::size_t>(number));
}

bool FidoMsgBase::ScanDirectory() {
  numbers_.reset();
  messageCount_ = 0;
  highestNumber_ = 0;
  FileFinder finder;
  for (bool found = finder.FindFirst(directory_ + "*.MSG", kMessageFileAttributes); found; found = finder.FindNext()) {
    const std::int32_t number = NumberOfName(finder.name);
    if (!IsAreaNumber(number)) continue;
    MarkNumber(number, true);
    ++messageCount_;
    if (number > highestNumber_) highestNumber_ = number;
  }
  const bool listed = !finder.Failed();
  finder.FindClose();
  return listed;
}

ShortString FidoMsgBase::MessageFileName(std::int32_t number) const {
  return directory_ + IntToStr(number) + kMessageExtension;
}

// The bitmap outlives CloseArea; without a directory no file of it is touched.
bool FidoMsgBase::IsCurrentInArea() { return IsOpened() && MessageExists(CurrentNumber()); }

bool FidoMsgBase::OpenMessage() {
  if (!IsCurrentInArea()) return Fail(kMsgNoMessage);
  if (messageFile_) CloseMessage();
  header_ = MsgHeader{};
  std::unique_ptr<BufferedFile> file = OpenBaseFile(MessageFileName(CurrentNumber()), kModeReadWrite, profile());
  if (!file) return Fail(kMsgCannotOpen);
  // Most messages are judged by their header alone.
  file->ReadWithoutReadAhead();
  if (!LoadHeader(*file)) return Fail(kMsgCannotOpen);
  messageFile_ = std::move(file);
  DeferText();
  return true;
}

// The header now, the text when it is first needed; the size taken here
// bounds every copy.
bool FidoMsgBase::LoadHeader(BufferedFile& file) {
  const std::int64_t stored = file.GetSize() - std::int64_t{kMsgHeaderSize};  // text and terminator
  if (stored < 0 || stored > kMaxTextSize + 1) return false;
  storedTextSize_ = static_cast<std::int32_t>(stored);
  constexpr auto kHeaderBytes = static_cast<std::int32_t>(kMsgHeaderSize);
  MsgHeaderBytes header;
  file.Seek(0);
  if (file.Read(header.data(), kHeaderBytes) != kHeaderBytes || file.Status() != kStatusOk) return false;
  return DecodeMsgHeader(RecordView(header), header_);
}

// A message read only in part would lose its tail when written back.
bool FidoMsgBase::ReadDeferredText(DataStream& text) {
  std::string bytes(static_cast<std::size_t>(storedTextSize_), '\0');
  messageFile_->Seek(kMsgHeaderSize);
  if (messageFile_->Read(bytes.data(), storedTextSize_) != storedTextSize_ || messageFile_->Status() != kStatusOk) {
    return false;
  }
  // Only a NUL is the terminator; any other last byte is text.
  if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  text.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  return true;
}

bool FidoMsgBase::CloseMessage() {
  if (!messageFile_) return Fail(kMsgNothingOpen);
  messageFile_->Close();
  messageFile_.reset();
  EndText();
  return true;
}

MessageNames FidoMsgBase::Names() const {
  return MessageNames{FieldView(header_.fromUserName), FieldView(header_.toUserName), FieldView(header_.subject)};
}

void FidoMsgBase::SetFrom(std::string_view name) { SetFieldText(header_.fromUserName, name); }

void FidoMsgBase::SetTo(std::string_view name) { SetFieldText(header_.toUserName, name); }

void FidoMsgBase::SetSubject(std::string_view subject) { SetFieldText(header_.subject, subject); }

FidoAddress FidoMsgBase::GetOrigAddress() {
  FidoAddress origin{0, header_.origNet, header_.origNode, 0};
  ApplyOrigKludges(origin);
  return origin;
}

FidoAddress FidoMsgBase::GetDestAddress() {
  FidoAddress destination = MessageBase::GetDestAddress();
  destination.net = header_.destNet;
  destination.node = header_.destNode;
  if (destination.zone == 0) destination.zone = GetOrigAddress().zone;
  return destination;
}

void FidoMsgBase::GetAddresses(FidoAddress& origin, FidoAddress& destination) {
  origin = FidoAddress{0, header_.origNet, header_.origNode, 0};
  destination = FidoAddress{0, header_.destNet, header_.destNode, 0};
  ApplyKludges(origin, destination);
}

void FidoMsgBase::SetHeaderOrigin(const FidoAddress& address) {
  header_.origNet = address.net;
  header_.origNode = address.node;
}

void FidoMsgBase::SetHeaderDestination(const FidoAddress& address) {
  header_.destNet = address.net;
  header_.destNode = address.node;
}

void FidoMsgBase::SetOrigAddress(const FidoAddress& address, bool newMsgId) {
  MessageBase::SetOrigAddress(address, newMsgId);
  SetHeaderOrigin(address);
}

void FidoMsgBase::SetDestAddress(const FidoAddress& address) {
  MessageBase::SetDestAddress(address);
  SetHeaderDestination(address);
}

void FidoMsgBase::SetAddresses(const FidoAddress& origin, const FidoAddress& destination) {
  SetOrigAddress(origin, false);
  SetDestAddress(destination);
  SetHeaderOrigin(origin);
  SetHeaderDestination(destination);
}

bool FidoMsgBase::TestAttribute(MessageAttribute attribute) const {
  return TestAttributeBits(header_.attribute, TranslateAttribute(attribute, AttributeFormat::FidoMsg, profile()));
}

void FidoMsgBase::SetAttribute(MessageAttribute attribute, bool on) {
  const std::uint32_t bits = TranslateAttribute(attribute, AttributeFormat::FidoMsg, profile());
  header_.attribute = static_cast<std::uint16_t>(SetAttributeBits(header_.attribute, bits, on));
}

void FidoMsgBase::GetDateWritten(TimeStamp& date) const { date = ParseMsgDate(FieldText(header_.dateTime)); }

void FidoMsgBase::SetDateWritten(const TimeStamp& date) { SetFieldText(header_.dateTime, FtsDate(date)); }

bool FidoMsgBase::WriteMessage() {
  if (!messageFile_ || !TextStream()) return false;
  if (!messageFile_->StillAtItsName()) return Fail(kMsgCannotWrite);
  if (!TextReadWhole()) return Fail(kMsgCannotWrite);
  const TerminationHold holdTermination;
  const MsgHeaderBytes header = EncodeMsgHeader(header_);
  std::string bytes(header.begin(), header.end());
  bytes += WholeText();
  bytes.push_back('\0');
  BufferedFile& file = *messageFile_;
  file.Reset();
  if (!RewriteFile(file, bytes)) return Fail(kMsgCannotWrite);
  MakeDurable(file);
  return true;
}

// One write inside the header that the file holds: a mark never moves or
// cuts a byte of what the message's writer stored.
bool FidoMsgBase::WriteSubject() {
  if (!messageFile_ || !messageFile_->StillAtItsName()) return Fail(kMsgCannotWrite);
  const TerminationHold holdTermination;
  BufferedFile& file = *messageFile_;
  file.Reset();
  if (file.GetSize() < static_cast<std::int64_t>(kMsgHeaderSize) ||
      !WriteFlushed(file, kMsgSubjectOffset, std::string_view(header_.subject.data(), header_.subject.size()))) {
    return Fail(kMsgCannotWrite);
  }
  MakeDurable(file);
  return true;
}

// A longer message first takes its room at the end of the file, so a full
// disk refuses it before a byte of the old message changed; what follows
// overwrites room the file already has. A shorter message loses its tail
// only once everything in front of it is written. After a failure the room
// taken for a longer one is cut off again.
bool FidoMsgBase::RewriteFile(BufferedFile& file, std::string_view bytes) {
  const std::int64_t oldSize = file.GetSize();
  const auto newSize = static_cast<std::int64_t>(bytes.size());
  const auto inPlace = static_cast<std::size_t>(std::min(newSize, oldSize));
  if ((newSize > oldSize && !WriteFlushed(file, oldSize, bytes.substr(inPlace))) ||
      !WriteFlushed(file, 0, bytes.substr(0, inPlace))) {
    CutBack(file, oldSize);
    return false;
  }
  if (newSize < oldSize) {
    file.Truncate();
    file.Flush();
  }
  return file.Status() == kStatusOk;
}

// Written whole either way: a file the system would not sync only keeps
// SyncArea from saying that everything is durable.
void FidoMsgBase::MakeDurable(BufferedFile& file) {
  if (!file.Sync()) writesDurable_ = false;
}

bool FidoMsgBase::SyncArea() {
  const bool durable = writesDurable_;
  writesDurable_ = true;
  return durable;
}

bool FidoMsgBase::CreateMessage() {
  // No number is taken past the highest that the build can keep.
  if (!IsOpened() || !IsAreaNumber(highestNumber_ + 1)) return false;
  const std::int32_t number = ++highestNumber_;
  MarkNumber(number, true);
  SetCurrentNumber(number);
  if (messageFile_) CloseMessage();
  std::unique_ptr<BufferedFile> file = OpenBaseFile(MessageFileName(number), kModeCreate, profile());
  if (!file) return false;
  StartText();
  messageFile_ = std::move(file);
  header_ = MsgHeader{};
  return true;
}

bool FidoMsgBase::DeleteMessage() {
  if (!IsCurrentInArea()) return false;
  if (!EraseFile(MessageFileName(CurrentNumber()))) return false;
  MarkNumber(CurrentNumber(), false);
  return true;
}

std::int32_t FidoMsgBase::GetLastRead(std::int32_t user) {
  if (!profile().hasLastRead || !IsOpened()) return 0;
  return ReadLastReadEntry(directory_ + kLastReadName, user, profile());
}

void FidoMsgBase::SetLastRead(std::int32_t user, std::int32_t value) {
  if (profile().hasLastRead && IsOpened()) WriteLastReadEntry(directory_ + kLastReadName, user, value, profile());
}

}  // namespace quorvex
