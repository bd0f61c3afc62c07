#include "msgbase/jam/jam_base.h"

#include <algorithm>
#include <limits>

#include "fido/file_helpers.h"
#include "fido/termination_hold.h"
#include "msgbase/base_file.h"
#include "msgbase/jam/jam_lastread.h"

namespace quorvex {

namespace {

struct FileKind {
  std::string_view extension;  // lower case, as the tossers of this platform name them
  bool required;               // the area does not open without it
  std::uint32_t missing, unopenable, uncreatable;
};

constexpr FileKind kFileKinds[] = {
    {"jhr", true, kJamNoHeaderFile, kJamCannotOpenHeaderFile, kJamCannotCreateHeaderFile},
    {"jdx", true, kJamNoIndexFile, kJamCannotOpenIndexFile, kJamCannotCreateIndexFile},
    {"jdt", true, kJamNoTextFile, kJamCannotOpenTextFile, kJamCannotCreateTextFile},
    // Areas of the husky library never have one: an area opens without it,
    // and CreateArea or the first SetLastRead makes it.
    {"jlr", false, 0, kJamCannotOpenLastReadFile, kJamCannotCreateLastReadFile},
};

constexpr std::int64_t kHighestNumber = std::numeric_limits<std::int32_t>::max();

}  // namespace

JamBase::JamBase(const Profile& profile) : MessageBase(profile) {}

JamBase::~JamBase() {
  CloseMessage();
  CloseArea();
}

ShortString JamBase::FileName(FileRole role) const { return path_ + kFileKinds[role].extension; }

// A name cut at 255 characters would open some other file.
bool JamBase::SetAreaPath(std::string_view path) {
  std::string name(path);
  if (name.empty() || name.back() != '.') name += '.';
  if (name.size() + kFileKinds[kHeaderFile].extension.size() > ShortString::kMax) return false;
  path_ = ShortString(name);
  return true;
}

void JamBase::ForgetArea() {
  EndMessage();
  ForgetSizes();
  for (std::unique_ptr<BufferedFile>& file : files_) file.reset();
  index_.Close();
  activeMsgs_.reset();
  claims_.reset();
  baseHeaderChanged_ = false;
  path_.clear();
  SetOpened(false);
}

bool JamBase::FailOpening(std::uint32_t code) {
  ForgetArea();
  return Fail(code);
}

bool JamBase::OpenArea(std::string_view path) {
  CloseArea();
  if (!SetAreaPath(path)) return FailOpening(kJamNoHeaderFile);
  for (FileRole role : {kHeaderFile, kIndexFile, kTextFile}) {
    if (!FileExists(FileName(role))) return FailOpening(kFileKinds[role].missing);
  }
  if (!OpenFiles()) return false;
  // Taken before anything is read: a tosser that holds it is waited for.
  if (!File(kHeaderFile).LockFirstByte() || !ReadBaseHeader()) return FailOpening(kJamCannotOpenHeaderFile);
  if (!OpenIndex()) return FailOpening(kJamCannotOpenIndexFile);
  // An area whose messages cannot all be numbered would read as emptier than it is.
  if (!NumbersFit()) return FailOpening(kJamCannotOpenHeaderFile);
  SetOpened(true);
  return true;
}

bool JamBase::OpenFiles() {
  for (FileRole role : {kHeaderFile, kIndexFile, kTextFile, kLastReadFile}) {
    const ShortString name = FileName(role);
    if (!kFileKinds[role].required && !FileExists(name)) continue;
    files_[role] = OpenBaseFile(name, kModeReadWrite, profile());
    if (!files_[role]) return FailOpening(kFileKinds[role].unopenable);
  }
  return true;
}

// A header file shorter than a base header is no area.
bool JamBase::ReadBaseHeader() {
  const unsigned char* bytes = ViewHeaders(0, kJamBaseHeaderSize);
  if (!bytes) return false;
  baseHeader_ = DecodeJamBaseHeader(std::string_view(reinterpret_cast<const char*>(bytes), kJamBaseHeaderSize));
  return true;
}

// Deleted records keep their places. ActiveMsgs is taken as the count of the
// live ones (the /w32 build keeps it as stored); the disk sees that only
// with the next write.
bool JamBase::OpenIndex() {
  if (!index_.Open(File(kIndexFile))) return false;
  if (profile().jamPackingKeepsActiveMsgs) activeMsgs_ = baseHeader_.activeMsgs;
  return true;
}

// A count that cannot be read whole leaves ActiveMsgs as stored.
std::uint32_t JamBase::ActiveMsgs() const {
  if (!activeMsgs_) {
    std::size_t live = 0;
    activeMsgs_ = index_.CountLive(live) ? static_cast<std::uint32_t>(live) : baseHeader_.activeMsgs;
  }
  return *activeMsgs_;
}

void JamBase::AdjustActiveMsgs(std::int64_t change) {
  if (activeMsgs_) *activeMsgs_ = static_cast<std::uint32_t>(std::max<std::int64_t>(0, *activeMsgs_ + change));
}

bool JamBase::NumbersFit() const {
  const auto count = static_cast<std::int64_t>(index_.Count());
  return baseHeader_.baseMsgNum <= kHighestNumber && baseHeader_.baseMsgNum + count - 1 <= kHighestNumber;
}

// Only live records stay, and ActiveMsgs becomes their count, also where it
// counted a deleted record; the /w32 build keeps its ActiveMsgs as stored.
bool JamBase::PackIndex() {
  if (!index_.Pack()) return false;
  if (!profile().jamPackingKeepsActiveMsgs) activeMsgs_ = static_cast<std::uint32_t>(index_.Count());
  return true;
}

void JamBase::CountWrite() {
  ++baseHeader_.modCounter;
  baseHeaderChanged_ = true;
}

bool JamBase::CreateArea(std::string_view path) {
  CloseArea();
  if (!SetAreaPath(path)) return FailOpening(kJamCannotCreateHeaderFile);
  if (!CreateFiles()) return false;
  baseHeader_ = JamBaseHeader{};
  baseHeader_.signature = kJamSignature;
  baseHeader_.dateCreated = static_cast<std::uint32_t>(TimeStampToUnix(GetTimeStamp()));
  baseHeader_.passwordCrc = kJamNone;
  baseHeader_.baseMsgNum = 1;
  activeMsgs_ = 0;
  if (!index_.Open(File(kIndexFile))) return FailOpening(kJamCannotCreateIndexFile);
  SettleFiles();
  if (!WriteFlushed(File(kHeaderFile), 0, RecordView(EncodeJamBaseHeader(baseHeader_)))) {
    return FailOpening(kJamCannotCreateHeaderFile);
  }
  SetOpened(true);
  return true;
}

bool JamBase::CreateFiles() {
  if (!CreateHeaderFile()) return FailOpening(kJamCannotCreateHeaderFile);
  for (FileRole role : {kIndexFile, kTextFile, kLastReadFile}) {
    files_[role] = OpenBaseFile(FileName(role), kModeCreate, profile());
    if (!files_[role]) return FailOpening(kFileKinds[role].uncreatable);
  }
  return true;
}

bool JamBase::CreateHeaderFile() {
  const ShortString name = FileName(kHeaderFile);
  files_[kHeaderFile] = OpenBaseFile(name, FileExists(name) ? kModeReadWrite : kModeCreate, profile());
  if (!files_[kHeaderFile] || !File(kHeaderFile).LockFirstByte()) return false;
  File(kHeaderFile).Truncate();
  return File(kHeaderFile).Status() == kStatusOk;
}

// Every write of this base is flushed at once, so only a file whose status
// tells of a failure has anything to settle.
void JamBase::SettleFailedFiles() {
  static constexpr FileRole kOrder[] = {kIndexFile, kTextFile, kHeaderFile, kLastReadFile};
  for (FileRole role : kOrder) {
    BufferedFile* file = files_[role].get();
    if (!file || file->Status() == kStatusOk) continue;
    file->Reset();
    file->Flush();
  }
}

// A run that wrote nothing leaves the files as they were.
bool JamBase::CloseArea() {
  if (!files_[kHeaderFile]) return true;
  bool written = true;
  {
    const TerminationHold holdTermination;
    SettleFiles();
    if (baseHeaderChanged_) {
      baseHeader_.activeMsgs = ActiveMsgs();
      written = WriteFlushed(File(kHeaderFile), 0, RecordView(EncodeJamBaseHeader(baseHeader_)));
    }
    // The lock goes with the header file, once the base header is written.
    for (FileRole role : {kTextFile, kIndexFile, kLastReadFile, kHeaderFile}) {
      if (files_[role]) files_[role]->Close();
    }
  }
  ForgetArea();
  return written || Fail(kJamCannotWrite);
}

bool JamBase::SyncArea() {
  bool synced = true;
  for (const std::unique_ptr<BufferedFile>& file : files_) {
    if (file && !file->Sync()) synced = false;
  }
  return synced;
}

std::int64_t JamBase::FirstNumber() const {
  return std::clamp<std::int64_t>(baseHeader_.baseMsgNum, 1, kHighestNumber);
}

bool JamBase::SlotExists(std::size_t slot) const {
  JamIndexRecord record;
  return !index_.Read(slot, record) || RecordExists(record);
}

bool JamBase::MessageExists(std::int32_t number) {
  if (!IsOpened()) return false;
  const std::optional<std::size_t> slot = SlotOf(number);
  return slot && SlotExists(*slot);
}

// The range ends below 2^31 (NumbersFit), so every number of it is a number.
std::int32_t JamBase::NumberAfter(std::int32_t number) {
  if (!IsOpened()) return 0;
  const std::int64_t end = NumberEnd();
  for (std::int64_t next = std::max(std::int64_t{number} + 1, FirstNumber()); next < end; ++next) {
    if (SlotExists(static_cast<std::size_t>(next - baseHeader_.baseMsgNum))) return static_cast<std::int32_t>(next);
  }
  return 0;
}

std::int32_t JamBase::HighestNumber() const {
  if (!IsOpened()) return 0;
  return static_cast<std::int32_t>(std::min(NumberEnd(), kHighestNumber));
}

std::int32_t JamBase::LowestNumber() const { return IsOpened() ? static_cast<std::int32_t>(FirstNumber()) : 1; }

std::int32_t JamBase::MessageCount() const {
  if (!IsOpened()) return 0;
  const std::int64_t count = std::min<std::int64_t>(ActiveMsgs(), index_.Count());
  return static_cast<std::int32_t>(std::min(count, kHighestNumber));
}

FidoAddress JamBase::GetOrigAddress() {
  ReadAddresses();
  FidoAddress origin = origin_;
  ApplyOrigKludges(origin);
  return origin;
}

FidoAddress JamBase::GetDestAddress() {
  ReadAddresses();
  FidoAddress destination = destination_;
  ApplyDestKludges(destination);
  return destination;
}

void JamBase::GetAddresses(FidoAddress& origin, FidoAddress& destination) {
  ReadAddresses();
  origin = origin_;
  destination = destination_;
  ApplyKludges(origin, destination);
}

void JamBase::SetOrigAddress(const FidoAddress& address, bool newMsgId) {
  ReadAddresses();
  MessageBase::SetOrigAddress(address, newMsgId);
  origin_ = address;
}

void JamBase::SetDestAddress(const FidoAddress& address) {
  ReadAddresses();
  MessageBase::SetDestAddress(address);
  destination_ = address;
}

// Attribute is decoded by every open.
bool JamBase::TestAttribute(MessageAttribute attribute) const {
  return TestAttributeBits(header_.attribute, TranslateAttribute(attribute, AttributeFormat::Jam, profile()));
}

void JamBase::SetAttribute(MessageAttribute attribute, bool on) {
  const std::uint32_t bits = TranslateAttribute(attribute, AttributeFormat::Jam, profile());
  Header().attribute = SetAttributeBits(Header().attribute, bits, on);
}

// Seconds since 1970 of the local date and time.
void JamBase::GetDateWritten(TimeStamp& date) const {
  UnixToTimeStamp(static_cast<std::int32_t>(Header().dateWritten), date);
}

void JamBase::GetDateArrived(TimeStamp& date) const {
  UnixToTimeStamp(static_cast<std::int32_t>(Header().dateProcessed), date);
}

void JamBase::SetDateWritten(const TimeStamp& date) {
  Header().dateWritten = static_cast<std::uint32_t>(TimeStampToUnix(date));
}

void JamBase::SetDateArrived(const TimeStamp& date) {
  Header().dateProcessed = static_cast<std::uint32_t>(TimeStampToUnix(date));
}

bool JamBase::DeleteMessage() {
  if (!IsOpened() || !slot_ || *slot_ >= index_.Count()) return false;
  const TerminationHold holdTermination;
  SettleFiles();
  if (!index_.Store(*slot_, JamIndexRecord{})) return false;
  slot_.reset();
  baseHeaderChanged_ = true;
  AdjustActiveMsgs(-1);
  // A pack that fails leaves the record deleted in its place; the next open
  // packs again.
  if (!profile().jamPackingKeepsActiveMsgs) PackIndex();
  return true;
}

std::int32_t JamBase::GetLastRead(std::int32_t user) {
  if (!profile().hasLastRead || !IsOpened() || !files_[kLastReadFile]) return 0;
  SettleFiles();
  return static_cast<std::int32_t>(ReadJamLastRead(File(kLastReadFile), static_cast<std::uint32_t>(user)));
}

void JamBase::SetLastRead(std::int32_t user, std::int32_t value) {
  if (!profile().hasLastRead || !IsOpened()) return;
  SettleFiles();
  if (!files_[kLastReadFile]) {
    files_[kLastReadFile] = OpenBaseFile(FileName(kLastReadFile), kModeCreate, profile());
    if (!files_[kLastReadFile]) return;
  }
  WriteJamLastRead(File(kLastReadFile), static_cast<std::uint32_t>(user), static_cast<std::uint32_t>(value));
}

}  // namespace quorvex
