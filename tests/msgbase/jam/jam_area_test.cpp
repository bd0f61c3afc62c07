// The area level of the JAM base: its files, the base header, the index
// and the numbers it gives, deletion, lastread records, the name checksum,
// attributes and dates.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "jam_area_fixture.h"
#include "msgbase/jam/jam_crc.h"
#include "support/fault_environment.h"
#include "support/test_clock.h"

namespace quorvex::testing {
namespace {

// Lays out JAM areas through the fixture, opens them with JamBase and checks both its answers and
// the bytes it leaves on the disk. The usual path is Lay, Open, OpenNumber, a change with
// WriteSubject or WriteMessage, and CloseArea, which writes the base header back; that is why
// counts in the header are read from the file after the close. The w32 profile counts and deletes
// records differently from os2 and has tests of its own. FourRecordsOneDeleted gives the area many
// tests share: messages 1 to 4 with 2 deleted, so three are live, while activeMsgs is stored as
// told and may disagree.
JamTestArea FourRecordsOneDeleted(std::uint32_t activeMsgs) {
  JamTestArea area;
  for (const char* subject : {"first", "deleted", "third", "fourth"}) {
    area.messages.push_back(PlainMessage(subject));
  }
  area.messages[1].deleted = true;
  area.activeMsgs = activeMsgs;
  return area;
}

using JamArea = JamAreaTest;

TEST_F(JamArea, OpenAreaNamesWhatKeepsTheAreaFromOpeningAndTouchesNothing) {
  struct Case {
    const char* what;
    void (*damage)(const std::string& base);
    std::uint32_t code;
  } cases[] = {
      {"no header file", [](const std::string& base) { std::filesystem::remove(base + ".jhr"); }, kJamNoHeaderFile},
      {"no index file", [](const std::string& base) { std::filesystem::remove(base + ".jdx"); }, kJamNoIndexFile},
      {"no text file", [](const std::string& base) { std::filesystem::remove(base + ".jdt"); }, kJamNoTextFile},
      {"a header file shorter than the base header",
       [](const std::string& base) { std::filesystem::resize_file(base + ".jhr", 1000); }, kJamCannotOpenHeaderFile},
      {"a lastread file that cannot be opened",
       [](const std::string& base) { std::filesystem::create_directory(base + ".jlr"); }, kJamCannotOpenLastReadFile},
  };
  for (const Case& c : cases) {
    // Clears the directory that the lastread row puts in the way, so the order of the rows does
    // not matter.
    std::filesystem::remove_all(base_ + ".jlr");
    Lay(FourRecordsOneDeleted(3));
    c.damage(base_);
    // Taken after the damage, so that the comparison holds the failed open alone to changing
    // nothing.
    const AreaFiles before = ReadAreaFiles(dir_);
    EXPECT_FALSE(Open()) << c.what;
    EXPECT_EQ(jam_->ErrorCode(), c.code) << c.what;
    EXPECT_FALSE(jam_->IsOpened()) << c.what;
    // Destroyed before the files are compared, so that a write on the way out would be noticed
    // too.
    jam_.reset();
    EXPECT_EQ(ReadAreaFiles(dir_), before) << c.what;
  }
  // With the scratch directory in front and an extension behind the 250 letters, the path passes
  // 255 characters; the open answers with the code for a missing header file.
  JamBase tooLong(Profile::os2);
  EXPECT_FALSE(tooLong.OpenArea(dir_ / std::string(250, 'a')));
  EXPECT_EQ(tooLong.ErrorCode(), kJamNoHeaderFile);
}

TEST_F(JamArea, TheFilesAreFoundWhateverTheCaseOfTheirNames) {
  const JamTestFiles files = LayOutJamArea(FourRecordsOneDeleted(3));
  // Written one by one because Lay gives the files a common base name; here their cases differ
  // from one another as well as from the paths asked for.
  WriteFile(dir_ / "REPORTS.JHR", files.jhr);
  WriteFile(dir_ / "REPORTS.JDX", files.jdx);
  WriteFile(dir_ / "Reports.Jdt", files.jdt);
  for (const std::string& path : {dir_ / "reports", dir_ / "Reports.", dir_ / "REPORTS"}) {
    JamBase base(Profile::os2);
    ASSERT_TRUE(base.OpenArea(path)) << path;
    EXPECT_EQ(base.MessageCount(), 3) << path;
  }
  // The names are as they were laid out: opening renamed nothing and made no lastread file.
  EXPECT_EQ(ListDirectory(dir_.path()), (std::vector<std::string>{"REPORTS.JDX", "REPORTS.JHR", "Reports.Jdt"}));
}

// A deleted record keeps its place: message n is the record at
// n - BaseMsgNum, as other programs number them. Nothing is written, also
// where ActiveMsgs disagrees with the records (it counts the live ones).
TEST_F(JamArea, OpeningKeepsEveryRecordInItsPlaceAndWritesNothing) {
  // 3 is the right count, 4 includes the deleted record, and the last value is far beyond the four
  // records.
  for (const std::uint32_t activeMsgs : {3u, 4u, 0xB9B24E20u}) {
    SCOPED_TRACE(activeMsgs);
    Lay(FourRecordsOneDeleted(activeMsgs));
    const AreaFiles before = ReadAreaFiles(dir_);
    {
      // The block limits the counting to the open, the walk and the close; both snapshots of the
      // files stay outside it.
      const FaultEnvironment counted;
      ASSERT_TRUE(Open());
      EXPECT_EQ(jam_->MessageCount(), 3);
      // One past the last number: BaseMsgNum 1 plus four records, the deleted one included, gives
      // 5.
      EXPECT_EQ(jam_->HighestNumber(), 5);
      EXPECT_EQ(WalkSubjects(), (std::vector<std::string>{"first", "third", "fourth"}));
      EXPECT_FALSE(jam_->MessageExists(2));
      // The seek gives no answer of its own; it is the open that refuses the deleted record.
      jam_->SeekUid(2);
      EXPECT_FALSE(jam_->OpenMessage());
      EXPECT_EQ(jam_->ErrorCode(), kJamHeaderOutsideFile);
      ASSERT_TRUE(OpenNumber(3));
      EXPECT_EQ(jam_->GetSubject(), "third");
      EXPECT_TRUE(jam_->CloseArea());
      // Equal bytes alone would not reveal a write that put the same bytes back, so the calls are
      // counted as well.
      for (const Call call : {Call::kWrite, Call::kTruncate}) EXPECT_EQ(counted.Calls(call), 0);
    }
    EXPECT_EQ(ReadAreaFiles(dir_), before);
  }
}

// The first write takes the count of the live records to the disk.
TEST_F(JamArea, AWriteTakesTheCountOfTheLiveRecordsAndTheWriteToTheBaseHeader) {
  Lay(FourRecordsOneDeleted(0xB9B24E20));
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenNumber(4));
  jam_->SetSubject("fourth [processed]");
  ASSERT_TRUE(jam_->WriteSubject());
  ASSERT_TRUE(jam_->CloseArea());
  // The three live records replace the wrong count that was laid out, and the one write takes
  // ModCounter from 0 to 1.
  EXPECT_EQ(GetLe32(File(".jhr"), kBaseActiveMsgs), 3u);
  EXPECT_EQ(GetLe32(File(".jhr"), kBaseModCounter), 1u);
  // Four entries of 8 bytes: marking a subject does not pack the deleted record out of the index.
  EXPECT_EQ(File(".jdx").size(), 32u);
}

TEST_F(JamArea, ABaseHeaderThatCannotBeWrittenBackFailsTheClose) {
  Lay(FourRecordsOneDeleted(3));
  const FaultEnvironment faults(Faults{.call = Call::kWrite, .nth = 2, .pathSuffix = ".jhr"});
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenNumber(1));
  jam_->SetSubject("first [processed]");
  ASSERT_TRUE(jam_->WriteSubject());  // the first write of the header file
  // The second write of the header file is the base header going back. It fails, yet the area ends
  // up closed, and the disk keeps the old ModCounter of 0 although the subject was written.
  EXPECT_FALSE(jam_->CloseArea());
  EXPECT_EQ(jam_->ErrorCode(), kJamCannotWrite);
  EXPECT_FALSE(jam_->IsOpened());
  EXPECT_EQ(GetLe32(File(".jhr"), kBaseModCounter), 0u);
}

TEST_F(JamArea, TheWin32BuildCountsEveryRecordAndKeepsActiveMsgs) {
  Lay(FourRecordsOneDeleted(5));
  ASSERT_TRUE(Open(Profile::w32));
  // ActiveMsgs claims 5 but the index holds 4 records, so the range is cut to 4 and the highest
  // number is 1 + 4 = 5.
  EXPECT_EQ(jam_->HighestNumber(), 5);
  EXPECT_TRUE(jam_->MessageExists(2));  // the range alone counts
  EXPECT_EQ(WalkSubjects(), (std::vector<std::string>{"first", "(does not open)", "third", "fourth"}));
  ASSERT_TRUE(OpenNumber(1));
  jam_->SetSubject("first [processed]");
  ASSERT_TRUE(jam_->WriteSubject());
  jam_->CloseArea();
  // The 5 that was laid out is still there: this build does not replace it with a count of the
  // records.
  EXPECT_EQ(GetLe32(File(".jhr"), kBaseActiveMsgs), 5u);
  EXPECT_EQ(File(".jdx").size(), 32u);
}

// Whatever the base header says, no number beyond the index exists, and the
// walk visits the messages at once. An area whose messages cannot all have
// a number does not open: it would read as emptier than it is.
TEST_F(JamArea, NumbersComeFromTheBaseHeaderButNeverRunPastTheIndex) {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  // highest is one past the last message, where that fits. With os2, 100 plus two records gives
  // 102; from 0x7FFFFFFE the sum would be 2147483648, so it stops at the largest int32, which is
  // itself a message here. With w32 the smaller of ActiveMsgs and the index size counts:
  // 0xFFFFFFFF against two records gives 1 + 2 = 3, and ActiveMsgs 1 gives 1 + 1 = 2.
  struct Case {
    const Profile* profile;
    std::uint32_t baseMsgNum, activeMsgs;
    std::int32_t highest;
    std::vector<std::int32_t> existing, missing;
  } cases[] = {
      {&Profile::os2, 100, 2, 102, {100, 101}, {1, 99, 102}},
      {&Profile::os2, 0x7FFFFFFE, 2, kLargest, {kLargest - 1, kLargest}, {kLargest - 2}},
      {&Profile::w32, 1, 0xFFFFFFFF, 3, {1, 2}, {3, 4}},
      {&Profile::w32, 1, 1, 2, {1}, {2}},
  };
  for (const Case& c : cases) {
    JamTestArea area;
    area.messages = {PlainMessage("one"), PlainMessage("two")};
    area.baseMsgNum = c.baseMsgNum;
    area.activeMsgs = c.activeMsgs;
    Lay(area);
    ASSERT_TRUE(Open(*c.profile)) << c.baseMsgNum;
    EXPECT_EQ(jam_->HighestNumber(), c.highest) << c.baseMsgNum;
    for (std::int32_t n : c.existing) EXPECT_TRUE(jam_->MessageExists(n)) << c.baseMsgNum << ": " << n;
    for (std::int32_t n : c.missing) EXPECT_FALSE(jam_->MessageExists(n)) << c.baseMsgNum << ": " << n;
    std::vector<std::int32_t> walked;
    // SeekMessage(1) has to land on the first message even where the numbers start at 100, and the
    // walk has to end after the largest int32, which has no successor to step to.
    for (jam_->SeekMessage(1); jam_->HasCurrent(); jam_->NextMessage()) walked.push_back(jam_->CurrentNumber());
    EXPECT_EQ(walked, c.existing) << c.baseMsgNum;
  }
  // From 0x7FFFFFFF the first message still fits a signed 32-bit number but the second would need
  // 2147483648; from the other two starts neither fits.
  for (const std::uint32_t baseMsgNum : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFF0u}) {
    JamTestArea area;
    area.messages = {PlainMessage("one"), PlainMessage("two")};
    area.baseMsgNum = baseMsgNum;
    Lay(area);
    const AreaFiles before = ReadAreaFiles(dir_);
    EXPECT_FALSE(Open()) << baseMsgNum;
    EXPECT_EQ(jam_->ErrorCode(), kJamCannotOpenHeaderFile) << baseMsgNum;
    jam_.reset();
    EXPECT_EQ(ReadAreaFiles(dir_), before);
  }
}

TEST_F(JamArea, DeleteMessagePacksTheIndexAndRenumbers) {
  JamTestArea area;
  area.messages = {PlainMessage("one"), PlainMessage("two"), PlainMessage("three")};
  Lay(area);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenNumber(2));
  ASSERT_TRUE(jam_->DeleteMessage());
  EXPECT_FALSE(jam_->WriteMessage());  // its record is gone
  EXPECT_EQ(jam_->MessageCount(), 2);
  // The middle one of three 8-byte entries is cut out, so the record of "three" moves up and
  // becomes message 2.
  EXPECT_EQ(File(".jdx"), files_.jdx.substr(0, 8) + files_.jdx.substr(16));
  EXPECT_EQ(WalkSubjects(), (std::vector<std::string>{"one", "three"}));
  jam_->CloseArea();
  EXPECT_EQ(GetLe32(File(".jhr"), kBaseActiveMsgs), 2u);
  EXPECT_EQ(File(".jhr").size(), files_.jhr.size());  // header and text stay
  EXPECT_EQ(File(".jdt"), files_.jdt);
}

TEST_F(JamArea, ADeleteWhereActiveMsgsCountedADeletedRecordLeavesTheCountOfTheLiveOnes) {
  Lay(FourRecordsOneDeleted(4));  // agrees with the records, so the open does not pack
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenNumber(1));
  ASSERT_TRUE(jam_->DeleteMessage());
  EXPECT_EQ(WalkSubjects(), (std::vector<std::string>{"third", "fourth"}));
  EXPECT_EQ(jam_->MessageCount(), 2);
  jam_->CloseArea();
  // The count of 4 included the record already deleted, so taking one off would leave 3; the live
  // records are 2.
  EXPECT_EQ(GetLe32(File(".jhr"), kBaseActiveMsgs), 2u);
  // Two entries of 8 bytes: the pack also drops the record that was deleted before the area was
  // opened.
  EXPECT_EQ(File(".jdx").size(), 16u);
}

TEST_F(JamArea, TheWin32BuildDeletesInPlace) {
  JamTestArea area;
  area.messages = {PlainMessage("one"), PlainMessage("two"), PlainMessage("three")};
  Lay(area);
  ASSERT_TRUE(Open(Profile::w32));
  ASSERT_TRUE(OpenNumber(2));
  ASSERT_TRUE(jam_->DeleteMessage());
  // The entry is filled with 0xFF where it stands, so the messages behind it keep their numbers.
  EXPECT_EQ(File(".jdx"), files_.jdx.substr(0, 8) + std::string(8, '\xFF') + files_.jdx.substr(16));
  EXPECT_EQ(jam_->MessageCount(), 2);
  EXPECT_TRUE(jam_->MessageExists(2));  // the range alone counts
  EXPECT_FALSE(OpenNumber(2));
  EXPECT_EQ(jam_->ErrorCode(), kJamHeaderOutsideFile);
}

TEST_F(JamArea, CreateAreaLaysOutAnEmptyArea) {
  // The creation date goes into the base header, so the clock is fixed: noon on 23 December 2026
  // is 1798027200 seconds after the start of 1970.
  const TestClock clock({2026, 12, 23, 12, 0, 0, 0});
  JamBase base(Profile::os2);
  ASSERT_TRUE(base.CreateArea(dir_ / "new"));
  EXPECT_FALSE(base.MessageExists(1));
  // With no records, one past the last number is BaseMsgNum itself, 1 + 0.
  EXPECT_EQ(base.HighestNumber(), 1);
  EXPECT_EQ(base.MessageCount(), 0);
  base.CloseArea();
  // The explicit length keeps the zero byte that ends the signature.
  std::string expected("JAM\0", 4);
  // The fields follow in file order: creation date, ModCounter, ActiveMsgs, password checksum and
  // BaseMsgNum; zeros fill the header up to 1024 bytes.
  PutLe32(expected, 1798027200);
  PutLe32(expected, 0);
  PutLe32(expected, 0);
  PutLe32(expected, 0xFFFFFFFF);
  PutLe32(expected, 1);
  expected.resize(1024, '\0');
  EXPECT_EQ(ReadFile(dir_ / "new.jhr"), expected);
  for (const char* empty : {"new.jdx", "new.jdt", "new.jlr"}) EXPECT_EQ(ReadFile(dir_ / empty), "") << empty;
}

TEST_F(JamArea, CreateAreaNamesTheFileItCouldNotMake) {
  struct Case {
    const char* inTheWay;  // a directory of this name
    std::uint32_t code;
  } cases[] = {{"new.jhr", kJamCannotCreateHeaderFile},
               {"new.jdx", kJamCannotCreateIndexFile},
               {"new.jdt", kJamCannotCreateTextFile},
               {"new.jlr", kJamCannotCreateLastReadFile}};
  // A directory under a file's name blocks that file alone. Each row has its own scratch
  // directory, so files made before the failure do not reach the next row.
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_TRUE(testing::MakeTestDirectory(dir / c.inTheWay));
    JamBase base(Profile::os2);
    EXPECT_FALSE(base.CreateArea(dir / "new")) << c.inTheWay;
    EXPECT_EQ(base.ErrorCode(), c.code) << c.inTheWay;
    EXPECT_FALSE(base.IsOpened()) << c.inTheWay;
  }
  // Without the parent directory no file can be made, and the code is that of the header file.
  JamBase base(Profile::os2);
  EXPECT_FALSE(base.CreateArea(dir_ / "missing/new"));
  EXPECT_EQ(base.ErrorCode(), kJamCannotCreateHeaderFile);
}

// The husky library never makes a lastread file, and a run must not either.
TEST_F(JamArea, LastReadRecordsLiveInAFileThatOnlySetLastReadMakes) {
  Lay(FourRecordsOneDeleted(3));
  ASSERT_TRUE(Open());
  EXPECT_EQ(jam_->GetLastRead(7), 0);
  EXPECT_FALSE(FileExistsOnDisk(base_ + ".jlr"));
  jam_->SetLastRead(7, 100);
  std::string records;
  // A record is four 32-bit words, the user number twice and then the message number twice.
  for (std::uint32_t v : {7u, 7u, 100u, 100u}) PutLe32(records, v);
  EXPECT_EQ(File(".jlr"), records);
  EXPECT_EQ(jam_->GetLastRead(7), 100);
  EXPECT_EQ(jam_->GetLastRead(8), 0);
  jam_->SetLastRead(8, 3);
  // User 8 was appended behind user 7, whose record is now rewritten in place, so the file holds
  // two records and not three.
  jam_->SetLastRead(7, 101);
  records.clear();
  for (std::uint32_t v : {7u, 7u, 101u, 101u, 8u, 8u, 3u, 3u}) PutLe32(records, v);
  EXPECT_EQ(File(".jlr"), records);
  jam_->CloseArea();

  ASSERT_TRUE(Open());  // with the file now
  EXPECT_EQ(jam_->GetLastRead(8), 3);
}

TEST_F(JamArea, TheWin32BuildHasNoLastRead) {
  Lay(FourRecordsOneDeleted(3));
  ASSERT_TRUE(Open(Profile::w32));
  // Has no effect in this build: the value does not read back and no file appears.
  jam_->SetLastRead(7, 100);
  EXPECT_EQ(jam_->GetLastRead(7), 0);
  jam_->CloseArea();
  EXPECT_FALSE(FileExistsOnDisk(base_ + ".jlr"));
}

TEST(JamCrc, LowerCasesTheAsciiLettersAndIsNotInverted) {
  EXPECT_EQ(JamCrc(""), 0xFFFFFFFFu);
  EXPECT_EQ(JamCrc("SysOp"), JamCrc("sysop"));
  EXPECT_EQ(JamCrc("SYSOP"), JamCrc("sysop"));
  // In CP866 these bytes are the capital and the small form of one letter, so equal checksums
  // would mean that the folding went beyond ASCII.
  EXPECT_NE(JamCrc("\x80"), JamCrc("\xA0"));  // CP866 letters keep their case
  for (const char* text : {"a", "SysOp", "2:5020/1 6a0f0001", "\xE0\xE1\xE2", "Vasya Pupkin"}) {
    EXPECT_EQ(JamCrc(text), TestJamCrc(text)) << text;
  }
}

TEST_F(JamArea, AttributesAndDatesLiveInTheHeader) {
  JamTestArea area;
  area.messages = {PlainMessage("one")};
  area.messages[0].attribute = 0x01000005;  // echomail, Private, Local
  Lay(area);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenNumber(1));
  jam_->SetAttribute(MessageAttribute::Crash, true);
  TimeStamp written, arrived;
  jam_->GetDateWritten(written);
  jam_->GetDateArrived(arrived);
  // A TimeStamp lists the time first and then day, month and year: 12:00:00 on 23 December 2026.
  EXPECT_EQ(written, (TimeStamp{12, 0, 0, 0, 23, 12, 2026}));
  EXPECT_EQ(arrived, (TimeStamp{13, 0, 0, 0, 23, 12, 2026}));
  jam_->SetDateWritten(TimeStamp{8, 5, 3, 0, 2, 1, 2000});
  jam_->SetDateArrived(TimeStamp{0, 0, 0, 0, 2, 1, 1970});
  ASSERT_TRUE(jam_->WriteMessage());
  // The area is still open: WriteMessage alone has to bring the header to the disk.
  const JamStoredMessage stored = ReadJamThroughIndex(base_).at(0);
  // Crash adds 0x100 to the 0x01000005 that was laid out.
  EXPECT_EQ(stored.Field(kHdrAttribute), 0x01000105u);  // the message type stays
  // 2 January 2000 begins at 946771200; 08:05:03 adds 29103 seconds.
  EXPECT_EQ(stored.Field(kHdrDateWritten), 946800303u);
  // The arrival date is kept in DateProcessed; 2 January 1970 at midnight is one day, 86400
  // seconds.
  EXPECT_EQ(stored.Field(kHdrDateProcessed), 86400u);
}

}  // namespace
}  // namespace quorvex::testing
