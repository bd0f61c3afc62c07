#include "base_harness.h"

#include <filesystem>
#include <optional>

#include "msgbase/base_factory.h"
#include "msgbase/line_cursor.h"
#include "copied_names.h"
#include "pass_stops.h"
#include "support/fault_environment.h"

namespace quorvex::fuzzing {

namespace {

constexpr std::uint8_t kNetmail = 0x08;
constexpr std::int32_t kLastReadUser = 3;
// More than any format stores around a message's text: a JAM header with its
// subfields and index record, a Squish frame and message header.
constexpr std::size_t kLargestHeader = 16384;

std::uintmax_t TotalSize(const DirectoryBytes& files) {
  std::uintmax_t total = 0;
  for (const auto& [name, bytes] : files) total += bytes.size();
  return total;
}

// Without reading the files, which a write gone wrong may have made huge.
std::uintmax_t DirectorySize(const testing::TempDir& dir) {
  std::uintmax_t total = 0;
  for (const std::string& name : testing::ListDirectory(dir.path())) total += std::filesystem::file_size(dir / name);
  return total;
}

}  // namespace

// The harness reads the area's files while the base holds them, which the
// DOS profile's files, shared with nobody, refuse where the system has share
// modes: there its inputs run under the /os2 profile.
const Profile& ProfileOf(std::uint8_t bits) {
  static const Profile* const kProfiles[] = {&Profile::os2, &Profile::w32, &Profile::dpmi, &Profile::os2};
  const Profile& profile = *kProfiles[bits & 3];
  return &profile == &Profile::dpmi && testing::SystemHasShareModes() ? Profile::os2 : profile;
}

std::uint32_t DamagedValue(std::uint32_t raw, std::uint32_t old, const std::vector<std::uint32_t>& offsets,
                           std::size_t fileSize) {
  const std::uint32_t arg = raw >> 3;
  switch (raw & 7) {
    case 0: return 0;
    case 1: return offsets.empty() ? 0 : offsets[arg % offsets.size()];
    case 2: return static_cast<std::uint32_t>(fileSize) + arg % 64 - 32;
    case 3: return (arg & 1 ? 0x7FFFFFFF : 0xFFFFFFFF) - arg % 16;
    case 4: return old + arg % 64 - 32;
    case 5: return arg % 300;
    case 6: return arg;
    default: return old ^ (1u << (arg % 32));
  }
}

std::string WholeTextOf(MessageBase& base) {
  DataStream& text = *base.TextStream();
  std::string bytes(static_cast<std::size_t>(text.GetSize()), '\0');
  text.Seek(0);
  text.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  return bytes;
}

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  LineCursor cursor(text);
  for (std::string_view line; cursor.Next(line);) lines.emplace_back(line);
  return lines;
}

void ReadMessage(MessageBase& base, FidoAddress& origin, FidoAddress& destination) {
  base.GetAddresses(origin, destination);
  base.GetOrigAddress();
  base.GetDestAddress();
  base.GetFrom();
  base.GetTo();
  base.GetSubject();
  base.CurrentUid();
  TimeStamp date;
  base.GetDateWritten(date);
  base.GetDateArrived(date);
  for (std::uint32_t bit = 1; bit <= 0x8000; bit <<= 1) base.TestAttribute(static_cast<MessageAttribute>(bit));
  base.SetTextPos(0);
  while (!base.EndOfText()) base.ReadLine();
}

std::vector<std::int32_t> WalkNumbers(MessageBase& base, std::size_t limit) {
  std::vector<std::int32_t> numbers;
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) {
    QUORVEX_FUZZ_CHECK(numbers.size() < limit);
    QUORVEX_FUZZ_CHECK(numbers.empty() || base.CurrentNumber() > numbers.back());
    numbers.push_back(base.CurrentNumber());
  }
  return numbers;
}

DirectoryBytes ReadDirectory(const testing::TempDir& dir) {
  DirectoryBytes files;
  for (const std::string& name : testing::ListDirectory(dir.path())) files[name] = testing::ReadFile(dir / name);
  return files;
}

AreaRun::AreaRun(char letter, std::uint8_t control, const testing::TempDir& scratch)
    : letter_(letter), profile_(ProfileOf(control)), netmail_((control & kNetmail) != 0), scratch_(scratch) {}

AreaRun::~AreaRun() = default;

std::string AreaRun::AreaSpec() const { return letter_ + (scratch_ / "area"); }

void AreaRun::Go(InputReader& in) {
  if (!OpenBase(AreaSpec(), base_, profile_)) {
    QUORVEX_FUZZ_CHECK(MayRefuse());
    return;
  }
  base_->SetAreaFlag(kAreaNetmail, netmail_);
  ReadEveryMessage();
  RunSteps(in);
  QUORVEX_FUZZ_CHECK(CloseBase(base_));
  QUORVEX_FUZZ_CHECK(OpenBase(AreaSpec(), base_, profile_));
  WalkNumbers(*base_, IndexRecords());
  QUORVEX_FUZZ_CHECK(CloseBase(base_));
}

// The walk ends within the index, every message that opens holds what the
// files hold for it, the names peeked before an open are the open's, and a
// pass that wants none stops at just the messages that were not peeked.
void AreaRun::ReadEveryMessage() {
  std::vector<std::int32_t> unpeeked;
  for (std::int32_t number : WalkNumbers(*base_, IndexRecords())) {
    base_->SeekMessage(number);
    QUORVEX_FUZZ_CHECK(base_->CurrentNumber() == number);
    const std::optional<testing::CopiedNames> peeked = testing::PeekedNames(*base_);
    if (!peeked) unpeeked.push_back(number);
    if (!base_->OpenMessage()) {
      QUORVEX_FUZZ_CHECK(!peeked);
      continue;
    }
    QUORVEX_FUZZ_CHECK(!peeked || *peeked == testing::CopyNames(base_->Names()));
    FidoAddress origin, destination;
    ReadMessage(*base_, origin, destination);
    CheckAgainstFiles();
    readable_.push_back(number);
    read_[number] = {base_->GetSubject(), WholeTextOf(*base_)};
    base_->CloseMessage();
  }
  QUORVEX_FUZZ_CHECK(testing::PassStops(*base_, testing::WantsAll(false)) == unpeeked);
}

// A byte of steps: the message written back is the one of the readable ones
// that it names; bit 4 edits its kludges and adds the next two bytes' worth
// of text first (which moves it out of its frame, where it has one); bit 5
// creates a message (its sender, subject and text follow); bit 6 deletes
// the message that the next byte names. Then the lastread of a user is set
// and read.
void AreaRun::RunSteps(InputReader& in) {
  const std::uint8_t steps = in.Byte();
  if (!readable_.empty()) WriteBack(readable_[steps % readable_.size()], (steps & 0x10) != 0, in);
  if (steps & 0x20) Create(in);
  if ((steps & 0x40) && !readable_.empty()) Delete(readable_[in.Byte() % readable_.size()]);
  base_->SeekMessage(1);
  if (base_->HasCurrent()) {
    base_->SetLastRead(kLastReadUser, base_->CurrentNumber());
    QUORVEX_FUZZ_CHECK(base_->GetLastRead(kLastReadUser) == (profile_.hasLastRead ? base_->CurrentNumber() : 0));
  }
}

// Marked as the report scanner marks a report, or rewritten whole after an
// edit of its kludges and more text if asked for.
void AreaRun::WriteBack(std::int32_t number, bool edit, InputReader& in) {
  base_->SeekMessage(number);
  QUORVEX_FUZZ_CHECK(base_->OpenMessage());
  if (!edit) {
    base_->SetSubject(base_->GetSubject() + " [processed]");
    MarkAndReadBack();
    return;
  }
  {
    base_->ReplaceLine("\x01PID:", "\x01PID: Quorvex fuzz");
    base_->DeleteLines("\x01PATH:");
    base_->SetTextPos(base_->GetTextSize());
    base_->WriteLine(std::string(in.U16() % 8192, 'g'));
    FidoAddress origin, destination;
    base_->GetAddresses(origin, destination);
    if (netmail_) base_->SetAddresses(origin, destination);
  }
  base_->SetSubject(base_->GetSubject() + " [processed]");
  WriteAndReadBack();
}

// A mark that fails leaves the files as they were; one that succeeds writes
// no more than a header and leaves the text as it was read.
void AreaRun::MarkAndReadBack() {
  const ShortString subject = base_->GetSubject();
  const std::string text = WholeTextOf(*base_);
  const std::int32_t number = base_->CurrentNumber();
  if (!Change([&] { return base_->WriteSubject(); }, kLargestHeader)) return;
  AfterChange();
  if (KeepsOthers()) CheckOthers(number);
  if (Hidden(number)) return;
  QUORVEX_FUZZ_CHECK(Reopen(number) == text);
  QUORVEX_FUZZ_CHECK(base_->GetSubject() == subject);
  read_[number] = {subject, text};
  base_->CloseMessage();
}

void AreaRun::Create(InputReader& in) {
  if (!base_->CreateMessage()) return;
  base_->SetFrom(in.Text(40));
  base_->SetTo("All");
  base_->SetSubject(in.Text(80));
  const std::string_view text = in.Text(4096);
  base_->WriteText(text.data(), static_cast<std::uint16_t>(text.size()));
  WriteAndReadBack();
}

// A write that fails leaves the files as they were; one that succeeds reads
// back with the subject it was written with, and the text as the format
// keeps it.
void AreaRun::WriteAndReadBack() {
  const ShortString subject = base_->GetSubject();
  const std::string text = WholeTextOf(*base_);
  const std::int32_t number = base_->CurrentNumber();
  if (!Change([&] { return base_->WriteMessage(); }, text.size() + kLargestHeader)) return;
  AfterChange();
  if (KeepsOthers()) CheckOthers(number);
  if (Hidden(number)) return;
  const std::string read = Reopen(number);
  QUORVEX_FUZZ_CHECK(base_->GetSubject() == subject);
  CheckReadBack(text, read);
  read_[number] = {base_->GetSubject(), WholeTextOf(*base_)};
  base_->CloseMessage();
}

void AreaRun::CheckOthers(std::int32_t written) {
  for (const auto& [number, message] : read_) {
    if (number == written) continue;
    QUORVEX_FUZZ_CHECK(Reopen(number) == message.text);
    QUORVEX_FUZZ_CHECK(base_->GetSubject() == message.subject);
  }
}

bool AreaRun::Change(const std::function<bool()>& change, std::uintmax_t limit) {
  BeforeChange();
  const DirectoryBytes before = ReadDirectory(scratch_);
  const std::int64_t writtenBefore = files_.BytesWritten();
  if (change()) {
    // Nothing is written past what the change needs.
    QUORVEX_FUZZ_CHECK(static_cast<std::uintmax_t>(files_.BytesWritten() - writtenBefore) <= limit);
    QUORVEX_FUZZ_CHECK(SkipsClaimedRoom() || DirectorySize(scratch_) <= TotalSize(before) + limit);
    return true;
  }
  QUORVEX_FUZZ_CHECK(ReadDirectory(scratch_) == before);
  return false;
}

std::string AreaRun::Reopen(std::int32_t number) {
  base_->CloseMessage();
  base_->SeekMessage(number);
  QUORVEX_FUZZ_CHECK(base_->CurrentNumber() == number && base_->OpenMessage());
  return WholeTextOf(*base_);
}

void AreaRun::Delete(std::int32_t number) {
  base_->SeekMessage(number);
  if (base_->CurrentNumber() != number || !base_->OpenMessage()) return;
  const std::int32_t count = base_->MessageCount();
  // A delete moves index records and frame headers, never more than the area holds.
  if (!Change([&] { return base_->DeleteMessage(); }, DirectorySize(scratch_) + kLargestHeader)) return;
  AfterChange();
  CheckDeleted(count);
}

}  // namespace quorvex::fuzzing
