// The *.MSG base on areas laid out byte by byte.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "area_dump.h"
#include "msg_area.h"
#include "msg_test_support.h"
#include "msgbase/msg/fido_msg_base.h"
#include "platform/heap_counter.h"
#include "support/fault_environment.h"
#include "support/shortened_waits.h"
#include "support/test_support.h"

namespace quorvex::testing {
namespace {

TEST_F(MsgArea, OnlyDecimalNumbersOfOrdinaryFilesArePartOfTheArea) {
  // Two of these names count. The others fail on the number 0, on letters, on the extension, on a
  // sign or a point, or, with 61440, on lying one above the highest number of the os2 profile.
  for (const char* name : {"1.MSG", "3.msg", "0.MSG", "ABC.MSG", "12.TXT", "61440.MSG", ".5.msg", "-4.MSG"}) {
    Put(name, SampleMsgFile());
  }
  // The name would be valid, but a directory is no message file.
  ASSERT_TRUE(testing::MakeTestDirectory(dir_ / "4.msg"));
  Open();
  EXPECT_EQ(base_->MessageCount(), 2);
  EXPECT_EQ(base_->HighestNumber(), 3);
  // The probes cover the refused names, the gap at 2, and values outside the range of message
  // numbers, which must be answered with false as well.
  for (std::int32_t n : {-1, 0, 2, 4, 5, 12, 61440, 70000}) EXPECT_FALSE(base_->MessageExists(n)) << n;
  EXPECT_TRUE(base_->MessageExists(1));
  EXPECT_TRUE(base_->MessageExists(3));
  EXPECT_EQ(Walk(), (std::vector<std::int32_t>{1, 3}));
  EXPECT_TRUE(OpenNumber(3));  // '3.msg' is found whatever the case
}

// The listing takes the number 7 from the name, but opening builds the plain name of the number
// and finds no such file. The code is therefore kMsgCannotOpen and not kMsgNoMessage, which stands
// for a number the area does not have.
TEST_F(MsgArea, LeadingZerosCountButTheFileOfTheNumberIsMissing) {
  Put("007.MSG", SampleMsgFile());
  Open();
  EXPECT_TRUE(base_->MessageExists(7));
  EXPECT_FALSE(OpenNumber(7));
  EXPECT_EQ(base_->ErrorCode(), kMsgCannotOpen);
}

TEST_F(MsgArea, TheDirectoryGetsOneSeparator) {
  Put("1.msg", SampleMsgFile());
  for (const std::string& path : {dir_.path(), dir_.path() + "/", dir_.path() + "\\"}) {
    FidoMsgBase base(Profile::os2);
    ASSERT_TRUE(base.OpenArea(path)) << path;
    // A path without a separator gets a slash, while one that ends in a slash or a backslash is
    // kept as given. The open below then shows that files are found through the backslash form
    // too.
    EXPECT_EQ(base.Directory(), path.back() == '\\' ? path : dir_.path() + "/") << path;
    base.SeekMessage(1);
    EXPECT_TRUE(base.OpenMessage()) << path;
    base.CloseArea();
    EXPECT_EQ(base.Directory(), "");
    EXPECT_FALSE(base.IsOpened());
    EXPECT_TRUE(base.MessageExists(1));  // the numbers stay until the next open
    EXPECT_FALSE(base.OpenMessage());   // but no file of a closed area is touched
    EXPECT_FALSE(base.DeleteMessage());
  }
}

TEST_F(MsgArea, AnOpenAreaKeepsASecondRunOff) {
  // Has to live until the second open has failed, since that open waits for the lock.
  const ShortenedWaits waits;
  Put("1.msg", SampleMsgFile());
  Open();
  FidoMsgBase second(Profile::os2);
  EXPECT_FALSE(second.OpenArea(dir_.path()));
  // A locked area reports the same code as a missing directory, so callers cannot tell the two
  // apart by it.
  EXPECT_EQ(second.ErrorCode(), kMsgNoDirectory);
  base_->CloseArea();
  EXPECT_TRUE(second.OpenArea(dir_.path()));
}

TEST_F(MsgArea, AMissingDirectoryFailsTheOpen) {
  FidoMsgBase base(Profile::os2);
  EXPECT_FALSE(base.OpenArea(dir_ / "missing"));
  EXPECT_EQ(base.ErrorCode(), kMsgNoDirectory);
  EXPECT_FALSE(base.IsOpened());
}

// A listing that fails after the directory was found (too many open files,
// say) would make the area look emptier than it is: the open fails, and the
// lock is let go again.
TEST_F(MsgArea, AListingThatCannotBeReadFailsTheOpen) {
  Put("1.msg", SampleMsgFile());
  FidoMsgBase base(Profile::os2);
  {
    // The first listing whose path ends in *.MSG fails. The block ends the fault, so that the open
    // behind it, on the same base, works on the real directory.
    const FaultEnvironment failing(Faults{.call = Call::kList, .nth = 1, .pathSuffix = "*.MSG"});
    EXPECT_FALSE(base.OpenArea(dir_.path()));
    EXPECT_EQ(base.ErrorCode(), kMsgNoDirectory);
    EXPECT_FALSE(base.IsOpened());
  }
  EXPECT_TRUE(base.OpenArea(dir_.path()));
  EXPECT_EQ(base.MessageCount(), 1);
}

// With 2, 5 and 9 in the area, SeekMessage(3) goes up to 5, and PrevMessage passes 4 and 3 on its
// way down to 2. Below the lowest message the current number becomes 0 and stays there on further
// steps back.
TEST_F(MsgArea, TheWalkTestsEveryNumberOfTheGaps) {
  for (const char* name : {"2.msg", "5.msg", "9.msg"}) Put(name, SampleMsgFile());
  Open();
  base_->SeekMessage(3);
  EXPECT_EQ(base_->CurrentNumber(), 5);
  base_->PrevMessage();
  EXPECT_EQ(base_->CurrentNumber(), 2);
  base_->PrevMessage();
  EXPECT_FALSE(base_->HasCurrent());
  base_->PrevMessage();
  EXPECT_FALSE(base_->HasCurrent());
  base_->NextMessage();  // from 0 the walk starts again
  EXPECT_EQ(base_->CurrentNumber(), 2);
  // SeekUid sets the number without looking for a message, so the walk down starts at 40000 and
  // ends at 9. SeekMessage does search upwards: from 10 it finds nothing, and from -7 it starts at
  // the bottom.
  base_->SeekUid(40000);
  base_->PrevMessage();
  EXPECT_EQ(base_->CurrentNumber(), 9);
  base_->SeekMessage(10);
  EXPECT_FALSE(base_->HasCurrent());
  base_->SeekMessage(-7);
  EXPECT_EQ(base_->CurrentNumber(), 2);
}

TEST_F(MsgArea, AnEmptyAreaHasNoCurrentMessage) {
  Open();
  base_->SeekMessage(1);
  EXPECT_FALSE(base_->HasCurrent());
  EXPECT_FALSE(base_->OpenMessage());
  // Two codes keep the cases apart: no message to open, and no open message to close.
  EXPECT_EQ(base_->ErrorCode(), kMsgNoMessage);
  EXPECT_FALSE(base_->CloseMessage());
  EXPECT_EQ(base_->ErrorCode(), kMsgNothingOpen);
}

TEST_F(MsgArea, ReadsTheHeaderAndTheText) {
  Put("1.msg", SampleMsgFile());
  Open();
  ASSERT_TRUE(OpenNumber(1));
  EXPECT_EQ(base_->GetFrom(), "Allfix");
  EXPECT_EQ(base_->GetTo(), "All");
  EXPECT_EQ(base_->GetSubject(), "New file echo auto-added");
  // Preset to ones, so that a field the reader leaves out, such as the hundredths, would show up.
  TimeStamp date{1, 1, 1, 1, 1, 1, 1};
  base_->GetDateWritten(date);
  EXPECT_EQ(date, (TimeStamp{12, 34, 56, 0, 1, 1, 1999}));
  TimeStamp arrived{1, 2, 3, 4, 5, 6, 7};
  base_->GetDateArrived(arrived);
  // GetDateArrived leaves the caller's value as it was, so callers must set it themselves
  // beforehand.
  EXPECT_EQ(arrived, (TimeStamp{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(base_->TestAttribute(MessageAttribute::Private));
  EXPECT_TRUE(base_->TestAttribute(MessageAttribute::Local));
  EXPECT_FALSE(base_->TestAttribute(MessageAttribute::Crash));
  EXPECT_EQ(base_->GetTextPos(), 0);
  EXPECT_EQ(TextOf(*base_), SampleMsgFile().text);
  EXPECT_EQ(base_->CurrentUid(), 1);
}

// A message file is read once, as it is asked for: the header alone to
// judge it, the text in one more read when it is wanted.
TEST_F(MsgArea, AMessageFileIsReadAsItIsAskedFor) {
  MsgFile message = SampleMsgFile();
  message.text = std::string(20000, 'x');
  const auto fileSize = static_cast<std::int64_t>(Put("1.msg", message).size());
  Open();
  // Without a fault to inject it merely counts. It is created after the area was opened, so the
  // listing is not part of the figures.
  const FaultEnvironment counted;
  ASSERT_TRUE(OpenNumber(1));
  EXPECT_EQ(base_->GetSubject(), "New file echo auto-added");
  EXPECT_EQ(counted.BytesRead(), static_cast<std::int64_t>(kMsgHeaderSize));
  EXPECT_EQ(TextOf(*base_), message.text);
  // The total equals the file size, which means that the header was not read a second time along
  // with the text.
  EXPECT_EQ(counted.BytesRead(), fileSize);
}

TEST_F(MsgArea, WritingBackKeepsEveryByteThatWasNotChanged) {
  MsgFile message = SampleMsgFile();
  // The explicit length of 26 keeps the NUL and the 14 bytes behind it, which a plain literal
  // would lose.
  message.subject = std::string("Old subject\0leftover bytes", 26);
  const std::string before = Put("1.msg", message);
  Open();
  ASSERT_TRUE(OpenNumber(1));
  ASSERT_TRUE(base_->WriteMessage());
  EXPECT_EQ(ReadFile(dir_ / "1.msg"), before);
  // Writing leaves the text position at the end; a caller that wants to read on has to set it
  // back.
  EXPECT_TRUE(base_->EndOfText());

  base_->SetSubject("New");
  ASSERT_TRUE(base_->WriteMessage());
  std::string expected = before;
  // Four bytes change, "Old " to "New" and its NUL. The field then holds "New", NUL, "subject",
  // NUL and the leftover bytes.
  expected.replace(72, 4, std::string("New\0", 4));
  EXPECT_EQ(ReadFile(dir_ / "1.msg"), expected);
}

TEST_F(MsgArea, NamesAndSubjectsAreCutToTheirFields) {
  Put("1.msg", SampleMsgFile());
  Open();
  ASSERT_TRUE(OpenNumber(1));
  base_->SetFrom(std::string(50, 'f'));
  // One character more than fits, the smallest case that has to be cut. The getters below show
  // that the setters cut at once, not the write.
  base_->SetTo(std::string(36, 't'));
  base_->SetSubject(std::string(80, 's'));
  EXPECT_EQ(base_->GetFrom(), std::string(35, 'f'));
  EXPECT_EQ(base_->GetTo(), std::string(35, 't'));
  EXPECT_EQ(base_->GetSubject(), std::string(71, 's'));
  ASSERT_TRUE(base_->WriteMessage());
  const std::string file = ReadFile(dir_ / "1.msg");
  EXPECT_EQ(file.substr(0, 36), std::string(35, 'f') + '\0');
  EXPECT_EQ(file.substr(72, 72), std::string(71, 's') + '\0');
  // The date follows the subject directly at byte 144, so an overlong subject would have run into
  // it.
  EXPECT_EQ(file.substr(144, 19), "01 Jan 99  12:34:56");
}

TEST_F(MsgArea, AShortenedTextLeavesNoStaleBytes) {
  Put("1.msg", SampleMsgFile());
  Open();
  ASSERT_TRUE(OpenNumber(1));
  base_->SetTextPos(3);
  base_->TruncateText();
  ASSERT_TRUE(base_->WriteMessage());
  const std::string file = ReadFile(dir_ / "1.msg");
  // The header, the three bytes kept and the terminator make 194 bytes, so the old tail is really
  // gone from the file.
  EXPECT_EQ(file.size(), 190u + 3 + 1);
  EXPECT_EQ(file.substr(190), std::string("\x01MS\0", 4));
}

TEST_F(MsgArea, SetsDateAndAttributesInTheHeader) {
  Put("1.msg", SampleMsgFile());
  Open();
  ASSERT_TRUE(OpenNumber(1));
  // The values are hour, minute, second, hundredths, day, month, year; the field stores the year
  // 2000 as 00.
  base_->SetDateWritten(TimeStamp{9, 5, 3, 0, 7, 2, 2000});
  base_->SetAttribute(MessageAttribute::FileRequest, true);
  base_->SetAttribute(MessageAttribute::Private, false);
  // This format has no bit for Scanned, and 0x0003 combines two attributes. Both calls must leave
  // the header alone.
  base_->SetAttribute(MessageAttribute::Scanned, true);
  base_->SetAttribute(static_cast<MessageAttribute>(0x0003), true);
  EXPECT_FALSE(base_->TestAttribute(MessageAttribute::Scanned));
  EXPECT_TRUE(base_->TestAttribute(MessageAttribute::FileRequest));
  ASSERT_TRUE(base_->WriteMessage());
  const std::string file = ReadFile(dir_ / "1.msg");
  EXPECT_EQ(file.substr(144, 20), std::string("07 Feb 00  09:05:03\0", 20));
  // The sample starts with Private and Local, 0x0101. FileRequest makes it 0x0901, and clearing
  // Private leaves 0x0900.
  EXPECT_EQ(GetLe16(file, kMsgAttributeOffset), 0x0900);
}

TEST_F(MsgArea, FilesTooShortForAHeaderFailTheOpen) {
  Put("1.msg", SampleMsgFile());
  // One byte short of a header, the closest size that must be refused.
  WriteFile(dir_ / "2.msg", std::string(189, 'x'));
  WriteFile(dir_ / "3.msg", "");
  Open();
  ASSERT_TRUE(OpenNumber(1));
  for (std::int32_t number : {2, 3}) {
    EXPECT_FALSE(OpenNumber(number)) << number;
    EXPECT_EQ(base_->ErrorCode(), kMsgCannotOpen);
    // The numbers 2 and 3 are in the area, so the open gets as far as the file and gives up
    // message 1 on the way. A number the area does not have leaves the open message alone.
    EXPECT_EQ(base_->GetSubject(), "") << "the header of message 1 is gone";
    EXPECT_EQ(base_->TextStream(), nullptr);
    EXPECT_FALSE(base_->CloseMessage());
  }
}

// A damaged or hostile file that claims gigabytes is refused before a byte
// of it is allocated; the message next to it still opens.
TEST_F(MsgArea, AHugeFileFailsItsOpenWithoutTakingMemory) {
  Put("1.msg", SampleMsgFile());
  WriteFile(dir_ / "2.msg", "");
  // Sets the size without writing the data, so the test needs neither the time nor the memory for
  // 3 GB.
  std::filesystem::resize_file(dir_ / "2.msg", 3'000'000'000LL);
  Open();
  const std::int64_t before = platform::HeapBytesInUse();
  EXPECT_FALSE(OpenNumber(2));
  EXPECT_EQ(base_->ErrorCode(), kMsgCannotOpen);
  // The margin of 64 KiB allows for small allocations but not for a buffer of the claimed size.
  EXPECT_LT(platform::HeapBytesInUse() - before, 64 * 1024);
  EXPECT_TRUE(OpenNumber(1));
}

// One NUL at the end of the file is taken off, no more: a lone NUL behind the header is an empty
// text, and two are a text of one NUL. Without a NUL the last byte belongs to the text.
TEST_F(MsgArea, TheLastByteIsTheTerminatorOnlyWhenItIsANul) {
  MsgFile bare = SampleMsgFile();
  bare.text = "";
  Put("1.msg", bare);
  bare.terminated = false;
  bare.text = "ends without NUL";
  Put("2.msg", bare);
  bare.text = std::string(1, '\0');
  // The same object is reused, so the flag cleared for 2.msg has to be set again.
  bare.terminated = true;
  Put("3.msg", bare);  // header, a NUL of text and the terminator
  Open();
  ASSERT_TRUE(OpenNumber(1));
  EXPECT_EQ(base_->GetTextSize(), 0);
  ASSERT_TRUE(OpenNumber(2));
  EXPECT_EQ(TextOf(*base_), "ends without NUL");
  ASSERT_TRUE(base_->WriteMessage());
  // Writing adds the terminator the file lacked: 16 characters become 17 bytes.
  EXPECT_EQ(ReadFile(dir_ / "2.msg").substr(190), std::string("ends without NUL\0", 17));
  ASSERT_TRUE(OpenNumber(3));
  EXPECT_EQ(TextOf(*base_), std::string("\0", 1));
}

TEST_F(MsgArea, AGarbageHeaderReadsWithoutHarm) {
  std::string bytes(190, '\xFF');
  bytes += "text";
  WriteFile(dir_ / "1.msg", bytes);
  Open();
  ASSERT_TRUE(OpenNumber(1));
  // A field without its NUL gives its width: the last byte is the terminator's place.
  EXPECT_EQ(base_->GetFrom(), std::string(35, '\xFF'));
  EXPECT_EQ(base_->GetSubject(), std::string(71, '\xFF'));
  TimeStamp date;
  base_->GetDateWritten(date);
  // An unreadable date gives zeros and the year 2000 instead of a failure.
  EXPECT_EQ(date, (TimeStamp{0, 0, 0, 0, 0, 0, 2000}));
  FidoAddress origin, destination;
  base_->GetAddresses(origin, destination);
  // Net and node are signed 16-bit numbers, so 0xFFFF reads as -1.
  EXPECT_EQ(origin, (FidoAddress{0, -1, -1, 0}));
  EXPECT_EQ(TextOf(*base_), "text");
}

TEST_F(MsgArea, OpeningAMissingNumberKeepsTheOpenMessage) {
  Put("1.msg", SampleMsgFile());
  Open();
  ASSERT_TRUE(OpenNumber(1));
  // The number is checked before the open message is given up, so message 1 stays readable and can
  // still be closed, although the current number is already 2.
  EXPECT_FALSE(OpenNumber(2));
  EXPECT_EQ(base_->ErrorCode(), kMsgNoMessage);
  EXPECT_EQ(base_->GetFrom(), "Allfix");
  EXPECT_TRUE(base_->CloseMessage());
  EXPECT_EQ(base_->CurrentNumber(), 2);  // the current number survives
}

TEST_F(MsgArea, CreateMessageTakesTheNextNumber) {
  Open();
  ASSERT_TRUE(base_->CreateMessage());
  EXPECT_EQ(base_->CurrentNumber(), 1);
  EXPECT_TRUE(base_->MessageExists(1));
  EXPECT_EQ(base_->HighestNumber(), 1);
  // The count is the one taken when the area was opened. A created message raises the highest
  // number but not the count.
  EXPECT_EQ(base_->MessageCount(), 0);
  base_->SetFrom("Me");
  base_->WriteLine("hello");
  ASSERT_TRUE(base_->WriteMessage());
  ASSERT_TRUE(base_->CloseMessage());
  EXPECT_EQ(ListDirectory(dir_.path()), std::vector<std::string>{"1.msg"});
  // A new message starts with a header of zeros: apart from the name just set, no field gets a
  // default, not even the date.
  std::string expected(190, '\0');
  expected.replace(0, 2, "Me");
  expected += std::string("hello\r\0", 7);
  EXPECT_EQ(ReadFile(dir_ / "1.msg"), expected);

  Put("7.MSG", SampleMsgFile());
  Open();
  ASSERT_TRUE(base_->CreateMessage());
  // The next number is the highest plus one, so the gap from 2 to 6 is not filled.
  EXPECT_EQ(base_->CurrentNumber(), 8);
  EXPECT_TRUE(FileExistsOnDisk(dir_ / "8.msg"));
}

TEST_F(MsgArea, NoNumberIsTakenBeyondTheProfilesHighest) {
  Put("61439.msg", SampleMsgFile());
  Open();
  EXPECT_EQ(base_->HighestNumber(), 61439);
  base_->SeekMessage(1);
  EXPECT_FALSE(base_->CreateMessage());
  EXPECT_EQ(base_->HighestNumber(), 61439);
  // SeekMessage(1) had already gone up to 61439, and the refused creation does not move the
  // current number.
  EXPECT_EQ(base_->CurrentNumber(), 61439);
}

TEST_F(MsgArea, TheDosProfileEndsItsAreaAt32767) {
  Put("32767.msg", SampleMsgFile());
  Put("40000.msg", SampleMsgFile());
  Open(Profile::dpmi);
  EXPECT_EQ(base_->MessageCount(), 1);
  // 40000.msg lies above this profile's limit and is left out when the directory is listed. The
  // open with the os2 profile below finds it in the same directory.
  EXPECT_EQ(base_->HighestNumber(), 32767);
  EXPECT_FALSE(base_->MessageExists(40000));
  EXPECT_FALSE(base_->CreateMessage());
  EXPECT_EQ(base_->HighestNumber(), 32767);

  Open(Profile::os2);
  EXPECT_EQ(base_->HighestNumber(), 40000);
}

TEST_F(MsgArea, CreateAreaMakesTheDirectory) {
  FidoMsgBase base(Profile::os2);
  ASSERT_TRUE(base.CreateArea(dir_ / "new"));
  EXPECT_TRUE(base.IsOpened());
  EXPECT_EQ(base.MessageCount(), 0);
  struct stat st;
  ASSERT_EQ(stat((dir_ / "new").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  FidoMsgBase again(Profile::os2);
  // One directory level is created at most; a missing parent fails the call and leaves the area
  // closed.
  EXPECT_FALSE(again.CreateArea(dir_ / "missing/deeper"));
  EXPECT_FALSE(again.IsOpened());
}

TEST_F(MsgArea, DeleteMessageRemovesTheFileAndItsNumber) {
  Put("1.msg", SampleMsgFile());
  Put("2.MSG", SampleMsgFile());
  Open();
  base_->SeekMessage(2);
  ASSERT_TRUE(base_->DeleteMessage());
  EXPECT_FALSE(base_->MessageExists(2));
  // Deleting clears the number alone. The highest number, the count and the current number keep
  // their values, so a count of 2 stands beside one remaining file.
  EXPECT_EQ(base_->HighestNumber(), 2);
  EXPECT_EQ(base_->MessageCount(), 2);
  EXPECT_EQ(base_->CurrentNumber(), 2);
  EXPECT_EQ(ListDirectory(dir_.path()), std::vector<std::string>{"1.msg"});
  EXPECT_FALSE(base_->DeleteMessage());
}

TEST_F(MsgArea, LastReadEntries) {
  Open();
  EXPECT_EQ(base_->GetLastRead(0), 0);  // no file
  base_->SetLastRead(0, 5);
  // Setting creates the file; an entry is four bytes, lowest byte first.
  EXPECT_EQ(ReadFile(dir_ / "lastread"), std::string("\x05\0\0\0", 4));
  EXPECT_EQ(base_->GetLastRead(0), 5);
  EXPECT_EQ(base_->GetLastRead(-1), 0);
}

TEST_F(MsgArea, LastReadEntriesOfAnExistingFile) {
  std::string entries;
  for (std::uint32_t v : {11u, 22u, 33u}) PutLe32(entries, v);
  WriteFile(dir_ / "LASTREAD", entries);
  Open();
  // Entry 3 would start at byte 12, the very end of the file, and so reads as 0.
  EXPECT_EQ(base_->GetLastRead(3), 0);  // 12 bytes
  EXPECT_EQ(base_->GetLastRead(2), 33);
  PutLe32(entries, 0xFFFFFFFF);
  WriteFile(dir_ / "LASTREAD", entries);
  // The file was replaced while the area was open, and the new entry is seen at once. Entries are
  // signed, so 0xFFFFFFFF gives -1.
  EXPECT_EQ(base_->GetLastRead(3), -1);  // 16 bytes

  // Entry 6 lies at byte 24 of a file that has 16, so the entries 4 and 5 are filled with zeros
  // and the file grows to 28 bytes.
  base_->SetLastRead(6, 77);  // beyond the end: the entries between are zero
  std::string expected = entries;
  PutLe32(expected, 0);
  PutLe32(expected, 0);
  PutLe32(expected, 77);
  EXPECT_EQ(ReadFile(dir_ / "LASTREAD"), expected);
  EXPECT_EQ(base_->GetLastRead(6), 77);
  // The existing file was found in spite of its capitals; no second one in lower case appeared
  // beside it.
  EXPECT_EQ(ListDirectory(dir_.path()), std::vector<std::string>{"LASTREAD"});
}

TEST_F(MsgArea, TheWin32ProfileHasNoLastRead) {
  std::string entries;
  PutLe32(entries, 9);
  WriteFile(dir_ / "lastread", entries);
  Open(Profile::w32);
  // Entry 0 holds 9 on disk, yet this profile answers 0, and setting an entry leaves the file
  // untouched.
  EXPECT_EQ(base_->GetLastRead(0), 0);
  base_->SetLastRead(1, 5);
  EXPECT_EQ(ReadFile(dir_ / "lastread"), entries);
}

TEST_F(MsgArea, AFailedWriteIsReported) {
  const std::string before = Put("1.msg", SampleMsgFile());
  for (const Call call : {Call::kWrite, Call::kTruncate}) {
    const Faults fault{.call = call, .nth = 1};
    const FaultEnvironment faults(fault);
    Open();
    ASSERT_TRUE(OpenNumber(1));
    base_->SetTextPos(0);
    // An empty text makes the new file shorter than the old one, so that the write also needs the
    // truncation that the second round lets fail.
    base_->TruncateText();
    EXPECT_FALSE(base_->WriteMessage()) << ::testing::PrintToString(fault);
    EXPECT_EQ(base_->ErrorCode(), kMsgCannotWrite);
    base_->CloseMessage();
    // The tail of the file is never cut after a failure.
    EXPECT_EQ(ReadFile(dir_ / "1.msg").size(), before.size()) << ::testing::PrintToString(fault);
  }
}

}  // namespace
}  // namespace quorvex::testing
