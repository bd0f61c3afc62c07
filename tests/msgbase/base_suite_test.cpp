// What every storage format must do alike: walk its gaps, answer for its
// numbers, refuse a missing area, mark a report without touching anything
// else, and never report a mark that did not happen (or hide one that did)
// whatever call of a file fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "area_dump.h"
#include "base_suite.h"
#include "fido/buffered_file.h"
#include "jam/jam_format.h"
#include "msg/msg_format.h"
#include "pass_stops.h"
#include "peek_check.h"
#include "platform/heap_counter.h"
#include "squish/squish_format.h"
#include "support/fault_sweep.h"

namespace quorvex::testing {

AreaFiles ReadAreaFiles(const TempDir& dir) {
  AreaFiles files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (entry.is_regular_file()) {
      files[std::filesystem::relative(entry.path(), dir.path()).string()] = ReadFile(entry.path().string());
    }
  }
  return files;
}

void RestoreAreaFiles(const TempDir& dir, const AreaFiles& files) {
  for (const auto& [name, bytes] : ReadAreaFiles(dir)) {
    if (!files.contains(name)) std::filesystem::remove(dir / name);
  }
  for (const auto& [name, bytes] : files) WriteFile(dir / name, bytes);
}

namespace {

constexpr std::string_view kMark = " [processed]";

// Longer than a block read ahead.
constexpr std::size_t kLongText = 3 * kReadAheadSize;

// Five messages; the middle one is the report the tests mark.
std::vector<SuiteMessage> SuiteMessages() {
  return {
      {"Vasya Pupkin", "All", "Hello", "\x01MSGID: 2:5020/1 6a0f0001\rHello, all.\r--- tear\r"},
      {"FastEcho", "SysOp", "Area database update information",
       "\x01MSGID: 2:5020/1 6a0f0002\rCreated RU.ONE 2:5020/52\rCreated RU.TWO\r"},
      {"ALLFIX", "SysOp", "New file echo auto-added",
       "\x01MSGID: 2:5020/1 6a0f0003\rName    LINUXSRC\rComment sources\rSystems:\r2:5020/52\r"},
      {"Long Writer", "All", "A long one", "\x01MSGID: 2:5020/1 6a0f0004\r" + std::string(kLongText, 'x') + "\r"},
      {"Last", "All", "The end", "no kludges at all\r"},
  };
}
constexpr std::size_t kReport = 2;
constexpr std::size_t kLong = 3;

template <typename Format>
class BaseSuite : public ::testing::Test {
 protected:
  void SetUp() override { path_ = Format::Build(dir_, SuiteMessages()); }

  std::unique_ptr<MessageBase> Open() {
    std::unique_ptr<MessageBase> base = Format::Make(Profile::os2);
    if (!base->OpenArea(path_)) return nullptr;
    return base;
  }
  // The numbers of the walk, each message opened on the way.
  std::vector<std::int32_t> Walk(MessageBase& base, std::vector<std::string>& subjects) {
    std::vector<std::int32_t> numbers;
    for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) {
      numbers.push_back(base.CurrentNumber());
      EXPECT_TRUE(base.OpenMessage()) << "message " << base.CurrentNumber();
      subjects.push_back(base.GetSubject().str());
      base.CloseMessage();
    }
    return numbers;
  }
  // The number of the message at index in layout order; the walk opens none.
  std::int32_t NumberOf(MessageBase& base, std::size_t index) {
    std::vector<std::int32_t> numbers;
    for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) numbers.push_back(base.CurrentNumber());
    return index < numbers.size() ? numbers[index] : 0;
  }
  std::string Area() {
    std::unique_ptr<MessageBase> base = Open();
    return base ? DescribeArea(*base) : std::string("(does not open)");
  }
  // Opens the report, marks it with the write (a mark's own WriteSubject, or
  // a rewrite of the whole message) and closes the area; answers the
  // write's answer, false when it did not come to it.
  bool Mark(bool (MessageBase::*write)() = &MessageBase::WriteSubject) {
    std::unique_ptr<MessageBase> base = Open();
    if (!base) return false;
    const std::int32_t number = NumberOf(*base, kReport);
    base->SeekMessage(number);
    if (base->CurrentNumber() != number || !base->OpenMessage()) return false;
    base->SetSubject(base->GetSubject() + kMark);
    const bool written = (*base.*write)();
    base->CloseMessage();
    base->CloseArea();
    return written;
  }

  TempDir dir_;
  std::string path_;
};

using Formats = ::testing::Types<MsgFormat, SquishFormat, JamFormat>;

class FormatNames {
 public:
  template <typename Format>
  static std::string GetName(int) {
    return Format::kName;
  }
};
TYPED_TEST_SUITE(BaseSuite, Formats, FormatNames);

TYPED_TEST(BaseSuite, TheWalkVisitsEveryMessageOnceThroughTheGaps) {
  std::unique_ptr<MessageBase> base = this->Open();
  ASSERT_NE(base, nullptr);
  std::vector<std::string> subjects;
  const std::vector<std::int32_t> numbers = this->Walk(*base, subjects);
  std::vector<std::string> expected;
  for (const SuiteMessage& m : SuiteMessages()) expected.push_back(m.subject);
  EXPECT_EQ(subjects, expected);
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
  EXPECT_EQ(base->MessageCount(), static_cast<std::int32_t>(numbers.size()));
  EXPECT_GE(base->HighestNumber(), numbers.back());
  EXPECT_FALSE(base->MessageExists(0));
  EXPECT_FALSE(base->MessageExists(base->HighestNumber() + 1));
  for (std::int32_t n : numbers) EXPECT_TRUE(base->MessageExists(n)) << n;
}

TYPED_TEST(BaseSuite, AMissingAreaDoesNotOpenAndIsNotMade) {
  TempDir empty;
  std::unique_ptr<MessageBase> base = TypeParam::Make(Profile::os2);
  EXPECT_FALSE(base->OpenArea(empty / "missing"));
  EXPECT_FALSE(base->IsOpened());
  EXPECT_TRUE(ListDirectory(empty.path()).empty());
}

TYPED_TEST(BaseSuite, AMarkChangesTheSubjectAndNothingElse) {
  const AreaFiles before = ReadAreaFiles(this->dir_);
  const std::string described = this->Area();
  ASSERT_TRUE(this->Mark());
  const std::string subject = "subject: " + SuiteMessages()[kReport].subject;
  std::string expected = described;
  expected.replace(expected.find(subject), subject.size(), subject + std::string(kMark));
  EXPECT_EQ(this->Area(), expected);
  TypeParam::ExpectOnlySubjectChanged(before, ReadAreaFiles(this->dir_), kReport);
}

// The sender and subject decide whether a message is a report, so they cost
// no more than the header: the text is read when it is first asked for. The
// header costs one block read ahead at most.
TYPED_TEST(BaseSuite, TheTextIsReadOnlyWhenFirstAskedFor) {
  const FaultEnvironment counted;
  std::unique_ptr<MessageBase> base = this->Open();
  ASSERT_NE(base, nullptr);
  base->SeekMessage(this->NumberOf(*base, kLong));
  const std::int64_t before = counted.BytesRead();
  ASSERT_TRUE(base->OpenMessage());
  EXPECT_EQ(base->GetFrom(), "Long Writer");
  EXPECT_EQ(base->GetSubject(), "A long one");
  EXPECT_LE(counted.BytesRead() - before, static_cast<std::int64_t>(kReadAheadSize));
  EXPECT_EQ(base->ReadLine(), "\x01MSGID: 2:5020/1 6a0f0004");
  EXPECT_GT(counted.BytesRead() - before, static_cast<std::int64_t>(kLongText - kReadAheadSize));
  EXPECT_EQ(base->ReadLine(), std::string(255, 'x'));
}

// A message judged by its names and subject makes no text stream and no
// string: while it is open it holds nothing on the heap, or only its open
// file where each message is a file. The first open takes the read-ahead
// room that the area's files keep for the others.
TYPED_TEST(BaseSuite, AMessageJudgedByItsHeaderMakesNoTextStream) {
  std::unique_ptr<MessageBase> base = this->Open();
  ASSERT_NE(base, nullptr);
  std::vector<std::int64_t> held;
  std::vector<ShortString> subjects;
  held.reserve(SuiteMessages().size());
  subjects.reserve(SuiteMessages().size());
  for (base->SeekMessage(1); base->HasCurrent(); base->NextMessage()) {
    const std::int64_t before = platform::HeapBytesInUse();
    ASSERT_TRUE(base->OpenMessage());
    EXPECT_FALSE(base->GetFrom().empty() || base->GetTo().empty());
    subjects.push_back(base->GetSubject());
    held.push_back(platform::HeapBytesInUse() - before);
    base->CloseMessage();
  }
  ASSERT_EQ(subjects.size(), SuiteMessages().size());
  EXPECT_EQ(subjects[kReport], SuiteMessages()[kReport].subject);
  const std::int64_t openFile = TypeParam::kFilePerMessage ? held[1] : 0;
  const std::vector<std::int64_t> later(held.begin() + 1, held.end());
  EXPECT_EQ(later, std::vector<std::int64_t>(later.size(), openFile));
  EXPECT_EQ(openFile > 0, TypeParam::kFilePerMessage);
}

// Once the area's windows are there, passing over messages that their names
// reject allocates nothing, however many there are; a format that cannot
// tell names without an open stops at each message.
TYPED_TEST(BaseSuite, APassOverRejectedNamesAllocatesNothing) {
  std::unique_ptr<MessageBase> base = this->Open();
  ASSERT_NE(base, nullptr);
  const WantsAll wantsNone(false);
  PassStops(*base, wantsNone);
  const std::int64_t before = platform::HeapBlocksAllocated();
  const std::vector<std::int32_t> stops = PassStops(*base, wantsNone);
  if (TypeParam::kPeeksNames) {
    EXPECT_EQ(platform::HeapBlocksAllocated(), before);
    EXPECT_EQ(stops, std::vector<std::int32_t>{});
  } else {
    EXPECT_EQ(stops.size(), SuiteMessages().size());
  }
}

// In every build, through the format's gaps: where the scanner judges a
// message by its names without opening it, the open succeeds and gives
// those names.
TYPED_TEST(BaseSuite, PeekedNamesAreTheNamesOfTheOpenInEveryBuild) {
  for (const Profile* profile : {&Profile::os2, &Profile::w32, &Profile::dpmi}) {
    SCOPED_TRACE(profile->tag);
    std::unique_ptr<MessageBase> base = TypeParam::Make(*profile);
    ASSERT_TRUE(base->OpenArea(this->path_));
    const std::vector<std::int32_t> peeked = ExpectPeeksAgreeWithOpens(*base);
    std::vector<std::int32_t> all;  // those that open
    for (base->SeekMessage(1); base->HasCurrent(); base->NextMessage()) {
      if (base->OpenMessage()) all.push_back(base->CurrentNumber());
    }
    EXPECT_FALSE(all.empty());
    EXPECT_EQ(peeked, TypeParam::kPeeksNames ? all : std::vector<std::int32_t>{});
  }
}

// What a walk read ahead is read anew after a write: in the area the mark
// was written in, the walk's peeks and opens show it at once, the report's
// own first, read where the open before the mark had read ahead.
TYPED_TEST(BaseSuite, AMarkShowsAtOnceInTheAreaItWasWrittenIn) {
  std::unique_ptr<MessageBase> base = this->Open();
  ASSERT_NE(base, nullptr);
  const std::int32_t report = this->NumberOf(*base, kReport);
  const std::string marked = SuiteMessages()[kReport].subject + std::string(kMark);
  base->SeekMessage(report);
  ASSERT_TRUE(base->OpenMessage());
  base->SetSubject(base->GetSubject() + kMark);
  ASSERT_TRUE(base->WriteSubject());
  base->CloseMessage();
  MessageNames names;
  EXPECT_EQ(base->PeekNames(names), TypeParam::kPeeksNames);
  if (TypeParam::kPeeksNames) {
    EXPECT_EQ(names.subject, marked);
  }
  ExpectPeeksAgreeWithOpens(*base);
  std::vector<std::string> subjects, expected;
  this->Walk(*base, subjects);
  for (const SuiteMessage& m : SuiteMessages()) expected.push_back(m.subject);
  expected[kReport] += kMark;
  EXPECT_EQ(subjects, expected);
}

// Every attribute goes into the bit the format keeps it in, and comes back
// from it; one the format cannot hold, and a combination of attributes,
// sets nothing and tests false. Each is set and cleared through a rewrite
// of the report, and read from the bytes the write left.
TYPED_TEST(BaseSuite, EachAttributeHasItsBitInTheStoredHeader) {
  std::vector<std::pair<MessageAttribute, std::uint32_t>> cases;
  for (const MessageAttribute attribute : kEveryAttribute) cases.push_back({attribute, TypeParam::AttributeBit(attribute)});
  cases.push_back({static_cast<MessageAttribute>(0x0003), 0});
  const AreaFiles pristine = ReadAreaFiles(this->dir_);
  const std::uint32_t stored = TypeParam::StoredAttributes(pristine, kReport);
  // The report opened, with the attribute tested as expected.
  const auto openReport = [this](MessageAttribute attribute, bool expected) {
    std::unique_ptr<MessageBase> base = this->Open();
    if (!base) return base;
    base->SeekMessage(this->NumberOf(*base, kReport));
    EXPECT_TRUE(base->OpenMessage());
    EXPECT_EQ(base->TestAttribute(attribute), expected);
    return base;
  };
  for (const auto& [attribute, bit] : cases) {
    SCOPED_TRACE(::testing::Message() << "attribute " << static_cast<int>(attribute));
    RestoreAreaFiles(this->dir_, pristine);
    for (const bool on : {true, false}) {
      {
        std::unique_ptr<MessageBase> base = openReport(attribute, bit != 0 && (on ? (stored & bit) == bit : true));
        ASSERT_NE(base, nullptr);
        base->SetAttribute(attribute, on);
        EXPECT_EQ(base->TestAttribute(attribute), bit != 0 && on);
        ASSERT_TRUE(base->WriteMessage());
      }
      EXPECT_EQ(TypeParam::StoredAttributes(ReadAreaFiles(this->dir_), kReport), on ? stored | bit : stored & ~bit);
    }
    openReport(attribute, false);
  }
}

// Another program may put a copy of a file in its place while the area is
// open: whatever is written then goes to a file no name leads to. Neither
// write touches either file.
TYPED_TEST(BaseSuite, AFileReplacedUnderItsNameRefusesEveryWrite) {
  QUORVEX_REQUIRE_REPLACEABLE_OPEN_FILES();
  std::unique_ptr<MessageBase> base = this->Open();
  ASSERT_NE(base, nullptr);
  base->SeekMessage(this->NumberOf(*base, kReport));
  ASSERT_TRUE(base->OpenMessage());
  std::map<std::string, std::string> held;
  for (const auto& [name, bytes] : ReadAreaFiles(this->dir_)) {
    const std::string path = this->dir_ / name;
    held[name] = bytes;
    WriteFile(path + ".copy", bytes);
    std::filesystem::rename(path + ".copy", path);
  }
  base->SetSubject(base->GetSubject() + kMark);
  for (auto write : {&MessageBase::WriteSubject, &MessageBase::WriteMessage}) {
    EXPECT_FALSE((*base.*write)());
    EXPECT_EQ(base->ErrorCode(), base->WriteFailureCode());
  }
  base->CloseMessage();
  base->CloseArea();
  EXPECT_EQ(ReadAreaFiles(this->dir_), held);
}

// The mark, and a rewrite of the whole report, with the n-th read, write,
// truncate, fsync or close of a file failing, once or from then on (and
// reads cut short, writes onto a full disk), for every n until the write no
// longer meets the fault: the area still opens, every other message is as it
// was, and the report is marked exactly when the write said so.
TYPED_TEST(BaseSuite, EveryFailedCallLeavesTheMarkWhollyDoneOrNotDone) {
  const AreaFiles pristine = ReadAreaFiles(this->dir_);
  const std::string unmarked = this->Area();
  for (auto write : {&MessageBase::WriteSubject, &MessageBase::WriteMessage}) {
    SCOPED_TRACE(write == &MessageBase::WriteSubject ? "WriteSubject" : "WriteMessage");
    RestoreAreaFiles(this->dir_, pristine);
    ASSERT_TRUE(this->Mark(write));
    const std::string marked = this->Area();
    SweepFileFaults([&] { RestoreAreaFiles(this->dir_, pristine); }, [&] { return this->Mark(write); },
                    [&](const Faults&, bool written) { EXPECT_EQ(this->Area(), written ? marked : unmarked); });
  }
}

}  // namespace
}  // namespace quorvex::testing
