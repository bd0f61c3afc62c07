// Squish messages: opened with their control information as kludge lines,
// written back in place, into a free frame or at the end, and created.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "area_dump.h"
#include "base_suite.h"
#include "msgbase/squish/squish_control.h"
#include "msgbase/squish/squish_name_hash.h"
#include "squish_test_support.h"
#include "support/fault_sweep.h"
#include "support/fixtures.h"
#include "support/sparse_area.h"

namespace quorvex::testing {
namespace {

// Checks what opening, writing and creating messages does to the bytes on disk. Most tests lay out
// a known area, keep its bytes in files_, act through a SquishBase and compare the two files with
// an expected copy in which only the permitted fields were changed. Contents and Grow open the
// area through a base of their own, so they see what reached the disk and can run again after each
// restore. The last tests use this to repeat whole writes with file operations failing, and
// compare the area with its states before and after a write that succeeded.
TEST_F(SquishArea, OpenMessageNeedsACurrentMessageWithAnIndexRecord) {
  Lay(ThreeMessages());
  std::unique_ptr<SquishBase> base = Open();
  // Opening the area selects no message; that takes a seek or a create.
  EXPECT_FALSE(base->OpenMessage());
  EXPECT_EQ(base->ErrorCode(), kSquishNoCurrent);
  ASSERT_TRUE(base->CreateMessage());
  // Closed without a write, the new message stays current but has no index record, hence the other
  // code.
  ASSERT_TRUE(base->CloseMessage());
  EXPECT_FALSE(base->OpenMessage());
  EXPECT_EQ(base->ErrorCode(), kSquishIndexFailed);
  EXPECT_EQ(base->TextStream(), nullptr);
  // The failed open left nothing to close.
  EXPECT_FALSE(base->CloseMessage());
}

// Covers three forms of control information: kludge lines, a lone NUL, and nothing at all. The
// last text also has no closing NUL and must come back without losing a character.
TEST_F(SquishArea, TheTextIsTheKludgeLinesThenTheStoredTextWithoutItsNul) {
  SquishFixture fixture = ThreeMessages();
  fixture.messages[1].control = std::string(1, '\0');
  fixture.messages[2].control = "";
  fixture.messages[2].text = "no terminator\r\nkept";
  Lay(fixture);
  std::unique_ptr<SquishBase> base = Open();
  const std::string texts[] = {"\x01MSGID: 2:5020/1 6a0f0001\rHello, all.\r", "Created RU.ONE 2:5020/52\r",
                               "no terminator\r\nkept"};
  for (std::int32_t number = 1; number <= 3; ++number) {
    ASSERT_TRUE(OpenNumber(*base, number));
    EXPECT_EQ(TextOf(*base), texts[number - 1]);
    EXPECT_EQ(base->GetTextPos(), 0);
  }
}

// The rounds share one area, so each write must leave intact what the earlier ones wrote. The
// fields a write derives already hold the derived values here; the next test makes them stale.
TEST_F(SquishArea, AMessageWrittenBackUnchangedLeavesEveryByte) {
  Lay(ThreeMessages());
  for (std::int32_t number = 1; number <= 3; ++number) {
    std::unique_ptr<SquishBase> base = Open();
    ASSERT_TRUE(OpenNumber(*base, number));
    ASSERT_TRUE(base->WriteMessage());
    base->CloseArea();
    EXPECT_EQ(Sqd(), files_.sqd) << number;
    EXPECT_EQ(Sqi(), files_.sqi) << number;
  }
}

TEST_F(SquishArea, ARewriteRecomputesOnlyTheFieldsItDerives) {
  SquishFixture fixture = ThreeMessages();
  SquishFixtureMessage& stale = fixture.messages[0];
  stale.zone = 1;  // orig and dest 1:5020/1
  stale.ftscDate = "23 Dec 26  12:01:43";
  stale.hash = 0x1234;
  // The length is given because the literal holds a NUL that must be stored: 18 and 21 bytes of
  // kludge lines and the NUL make 40.
  stale.control = std::string("\x01MSGID: 2:5020/7 1\x01INTL 3:30/3 2:5020/7\0", 40);
  Lay(fixture);
  PokeLe16(files_.sqd, files_.messageOffsets[0] + kMsgUtcOfs, 180);
  Rewrite();
  {
    std::unique_ptr<SquishBase> base = Open();
    ASSERT_TRUE(OpenNumber(*base, 1));
    // Only the subject changes, so the message stays in its frame and the other differences are
    // the recomputed fields.
    base->SetSubject(base->GetSubject() + " [processed]");
    ASSERT_TRUE(base->WriteMessage());
  }
  const std::size_t frame = files_.messageOffsets[0];
  std::string expected = files_.sqd;
  // 17 characters and the NUL behind them.
  expected.replace(frame + kMsgSubj, 18, std::string("Hello [processed]\0", 18));
  std::string addresses;
  // The origin comes first, 2:5020/7 from MSGID, then the destination 3:30/3, which INTL names
  // before the origin. Each address is zone, net, node and point in 16 bits each.
  for (std::int16_t part : {2, 5020, 7, 0, 3, 30, 3, 0}) PutLe16(addresses, static_cast<std::uint16_t>(part));
  expected.replace(frame + kMsgOrig, 16, addresses);
  PokeLe16(expected, frame + kMsgUtcOfs, 0);
  // The text is made anew from the stored time, which counts in steps of two seconds, so the odd
  // second 43 becomes 42.
  expected.replace(frame + kMsgFtscDate, 19, "23 Dec 26  12:01:42");
  EXPECT_EQ(Sqd(), expected);
  std::string index = files_.sqi;
  // No record offset is added, as message 1 has the first index record.
  PokeLe32(index, kIndexHash, HuskyNameHash("All"));
  EXPECT_EQ(Sqi(), index);

  // An address that no kludge names stays as the header holds it.
  {
    std::unique_ptr<SquishBase> base = Open();
    ASSERT_TRUE(OpenNumber(*base, 2));
    ASSERT_TRUE(base->WriteMessage());
  }
  const std::size_t dest = files_.messageOffsets[1] + kMsgDest;
  EXPECT_EQ(Sqd().substr(dest, 8), files_.sqd.substr(dest, 8));
  EXPECT_EQ(ChainFaults(), "");
}

// The subject and the whole text of every message, in walk order.
std::vector<std::string> Contents(const std::string& path) {
  SquishBase base(Profile::os2);
  std::vector<std::string> contents;
  // An area that does not open gives an empty list, which differs from that of any area with
  // messages.
  if (!base.OpenArea(path)) return contents;
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) {
    // A message that does not open still takes its place, so that entry n - 1 remains message n.
    contents.push_back(base.OpenMessage() ? base.GetSubject().str() + "|" + TextOf(base) : "(does not open)");
  }
  return contents;
}

// Grows message number by extra bytes of text and writes it; answers
// WriteMessage's answer.
bool Grow(const std::string& path, std::int32_t number, std::size_t extra) {
  SquishBase base(Profile::os2);
  if (!base.OpenArea(path)) return false;
  base.SeekMessage(number);
  // The number is compared because a seek may not land on the message asked for; nothing is
  // written then.
  if (base.CurrentNumber() != number || !base.OpenMessage()) return false;
  base.SetTextPos(base.GetTextSize());
  // WriteLine adds a CR, so the text grows by extra + 1 bytes: 301 for an extra of 300.
  base.WriteLine(std::string(extra, 'g'));
  return base.WriteMessage();
}

TEST_F(SquishArea, AGrowingMessageMovesToTheFirstFreeFrameThatHoldsItOrToTheEnd) {
  struct Case {
    std::int32_t number;
    std::size_t extra;
    int freeFrame;  // which free frame it takes, -1: the end of the file
  };
  // The first, middle and last message of the chain each move once to a free frame and once to the
  // end. With 300 bytes more they pass over free frame 0 and take frame 1 with its 1000 bytes;
  // with 2000 more neither holds them.
  const Case cases[] = {{1, 300, 1}, {2, 300, 1}, {3, 300, 1}, {1, 2000, -1}, {2, 2000, -1}, {3, 2000, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("message " + std::to_string(c.number) + " grows by " + std::to_string(c.extra));
    Lay(ThreeMessages());
    // Read before the write, so that only the grown message's entry needs changing.
    std::vector<std::string> expected = Contents(base_);
    expected[static_cast<std::size_t>(c.number - 1)] += std::string(c.extra, 'g') + "\r";
    ASSERT_TRUE(Grow(base_, c.number, c.extra));
    EXPECT_EQ(Contents(base_), expected);
    const std::string sqd = Sqd();
    const std::string sqi = Sqi();
    EXPECT_EQ(ChainFaults(), "");
    const std::uint32_t target = c.freeFrame < 0 ? static_cast<std::uint32_t>(files_.sqd.size())
                                                 : files_.freeOffsets[static_cast<std::size_t>(c.freeFrame)];
    const std::size_t record = static_cast<std::size_t>(c.number - 1) * kIndexRecord;
    EXPECT_EQ(GetLe32(sqi, record + kIndexOfs), target);
    // Runs from this record's umsgid to the end of the index: of the record only the frame offset
    // may change, and nothing in those after it.
    EXPECT_EQ(sqi.substr(record + kIndexUmsgid), files_.sqi.substr(record + kIndexUmsgid));
    // A frame at the end gets just the room its message needs, while a reused free frame keeps its
    // full 1000 bytes.
    EXPECT_EQ(GetLe32(sqd, target + kFrameLength), c.freeFrame < 0 ? GetLe32(sqd, target + kFrameMsgLength) : 1000u);
    // Its place in the message chain.
    std::vector<std::uint32_t> chain;
    // An offset of 0 ends the chain.
    for (std::uint32_t at = GetLe32(sqd, kSqBeginFrame); at != 0; at = GetLe32(sqd, at + kFrameNext)) {
      chain.push_back(at);
    }
    std::vector<std::uint32_t> expectedChain = files_.messageOffsets;
    // The moved message keeps its position between its neighbours, though its offset is now out of
    // file order.
    expectedChain[static_cast<std::size_t>(c.number - 1)] = target;
    EXPECT_EQ(chain, expectedChain);
    // Its old frame ends the free chain.
    const std::uint32_t old = files_.messageOffsets[static_cast<std::size_t>(c.number - 1)];
    EXPECT_EQ(GetLe32(sqd, kSqLastFreeFrame), old);
    // 1 marks a free frame, 0 a message.
    EXPECT_EQ(GetLe16(sqd, old + kFrameType), 1);
  }
}

// Builds the expected frame field by field and compares it with everything behind the 256-byte
// base header, so an extra byte at the end would fail as well.
TEST_F(SquishArea, ANewMessageInAnEmptyAreaEndsAtItsStatedOffsets) {
  SquishBase base(Profile::os2);
  ASSERT_TRUE(base.CreateArea(base_));
  ASSERT_TRUE(base.CreateMessage());
  EXPECT_EQ(base.CurrentNumber(), 1);
  base.SetFrom("Robot");
  base.SetTo("SysOp");
  base.SetSubject("New");
  base.SetDateWritten({.hour = 12, .minute = 1, .second = 42, .day = 23, .month = 12, .year = 2026});
  base.WriteLine("\x01MSGID: 2:5020/1 00000001");
  base.WriteLine("Hello.");
  ASSERT_TRUE(base.WriteMessage());
  base.CloseArea();

  // CreateArea names its files in upper case, unlike the laid-out areas.
  const std::string sqd = ReadFile(dir_ / "area.SQD");
  const std::string sqi = ReadFile(dir_ / "area.SQI");
  const std::string control("\x01MSGID: 2:5020/1 00000001\0", 26);
  // Message header, control information with its NUL, "Hello." with its CR, and the closing NUL:
  // 272 bytes. With the base header and 28 bytes of frame header, end_frame is 256 + 28 + 272 =
  // 556.
  const std::uint32_t length = 238 + 26 + 7 + 1;
  EXPECT_EQ(GetLe32(sqd, kSqNumMsg), 1u);
  EXPECT_EQ(GetLe32(sqd, kSqHighMsg), 1u);
  // The uid the next message will get; this one took 1.
  EXPECT_EQ(GetLe32(sqd, kSqUid), 2u);
  EXPECT_EQ(GetLe32(sqd, kSqBeginFrame), 256u);
  EXPECT_EQ(GetLe32(sqd, kSqLastFrame), 256u);
  EXPECT_EQ(GetLe32(sqd, kSqEndFrame), 256 + 28 + length);
  std::string frame;
  // Signature, no next and no previous frame, then frame_length, msg_length and clen. Both lengths
  // are equal, as the frame has no spare room.
  for (std::uint32_t field : {kFrameSignature, 0u, 0u, length, length, 26u}) PutLe32(frame, field);
  PutLe32(frame, 0);  // frame_type, rsvd
  PutLe32(frame, 0x00020000);
  PutField(frame, "Robot", 36);
  PutField(frame, "SysOp", 36);
  PutField(frame, "New", 72);
  for (std::int16_t part : {2, 5020, 1, 0, 0, 0, 0, 0}) PutLe16(frame, static_cast<std::uint16_t>(part));
  // The first two words are the packed date and time: 0x5D97 is year 46 after 1980, month 12, day
  // 23; 0x6035 is 12 hours, 1 minute and 21 steps of two seconds.
  for (std::uint16_t word : {0x5D97, 0x6035, 0, 0, 0}) PutLe16(frame, word);
  frame += std::string(40, '\0');  // replyto, replies
  PutLe32(frame, 1);
  PutField(frame, "23 Dec 26  12:01:42", 20);
  frame += control + "Hello.\r" + std::string(1, '\0');
  EXPECT_EQ(sqd.substr(256), frame);
  std::string record;
  for (std::uint32_t field : {256u, 1u, NameHash("SysOp")}) PutLe32(record, field);
  EXPECT_EQ(sqi, record);
  EXPECT_EQ(SquishChainFaults(sqd, sqi), "");
}

// Frame offsets are unsigned 32 bits: an area reads up to 4 GiB, and a
// message whose frame would end past what end_frame can point at is not
// written at all.
TEST_F(SquishArea, ANewMessageThatWouldPass4GiBIsRefusedAndWritesNothing) {
  QUORVEX_REQUIRE_SPARSE_FILES(dir_.path());
  SquishFixture fixture;
  fixture.messages = {StoredMessage("First", "All", "One", "Text.\r"), StoredMessage("Last", "All", "Two", "Text.\r")};
  const SquishFixtureFiles files = LayOutSquishArea(fixture);
  const std::uint32_t lastRoom = GetLe32(files.sqd, files.messageOffsets[1] + kFrameLength);
  // Puts the end of the last frame 400 bytes below the largest 32-bit offset. The new message
  // needs at least 28 + 238 + 201 = 467 bytes for its headers and its line with the CR, so it
  // cannot fit.
  const auto lastAt = static_cast<std::uint32_t>(0xFFFFFFFF - 28 - lastRoom - 400);
  WriteStretchedSquishArea(base_, files, lastAt);
  const std::uint64_t size = SizeOfFile(base_ + ".sqd");
  // Only the base header is read and compared, along with the file size, as the file is close to 4
  // GiB long.
  const std::string header = ReadFileAt(base_ + ".sqd", 0, 256);
  const std::string sqi = Sqi();

  std::unique_ptr<SquishBase> base = Open();
  ASSERT_TRUE(OpenNumber(*base, 2));
  EXPECT_EQ(base->GetSubject(), "Two");
  ASSERT_TRUE(base->CreateMessage());
  base->WriteLine(std::string(200, 'x'));
  EXPECT_FALSE(base->WriteMessage());
  EXPECT_EQ(base->ErrorCode(), kSquishFrameFailed);
  base.reset();
  EXPECT_EQ(SizeOfFile(base_ + ".sqd"), size);
  EXPECT_EQ(Sqi(), sqi);
  // CreateMessage takes the uid from the base header before any write, and the refused write does
  // not give it back. That is the one change allowed.
  std::string uidTaken = header;
  PokeLe32(uidTaken, kSqUid, GetLe32(header, kSqUid) + 1);
  EXPECT_EQ(ReadFileAt(base_ + ".sqd", 0, 256), uidTaken);
}

TEST_F(SquishArea, KludgesAloneAreStoredAsControlInformationAndTextAloneWithOneNul) {
  Lay(ThreeMessages());
  const std::string kludges = "\x01MSGID: 2:5020/1 5\r\x01PID: Quorvex\r";
  for (const std::string& text : {kludges, std::string("plain text\r")}) {
    {
      std::unique_ptr<SquishBase> base = Open();
      ASSERT_TRUE(base->CreateMessage());
      base->WriteText(text.data(), static_cast<std::uint16_t>(text.size()));
      ASSERT_TRUE(base->WriteMessage());
    }
    std::unique_ptr<SquishBase> base = Open();
    ASSERT_TRUE(OpenNumber(*base, base->MessageCount()));
    EXPECT_EQ(TextOf(*base), text);
  }
  const std::string sqd = Sqd();
  const std::string sqi = Sqi();
  // The new messages are the fourth and fifth, so their records are 3 and 4 counted from 0; the
  // frame offset is a record's first field.
  const std::uint32_t onlyKludges = GetLe32(sqi, 3 * kIndexRecord);
  const std::uint32_t onlyText = GetLe32(sqi, 4 * kIndexRecord);
  // The lines are stored without their CRs: 18 + 13 characters and one NUL.
  EXPECT_EQ(GetLe32(sqd, onlyKludges + kFrameClen), 32u);
  // The empty text behind the control information still gets its own NUL, the last 1 of the sum.
  EXPECT_EQ(GetLe32(sqd, onlyKludges + kFrameMsgLength), 238u + 32 + 1);
  // Without kludges the control information is a single NUL.
  EXPECT_EQ(GetLe32(sqd, onlyText + kFrameClen), 1u);
  EXPECT_EQ(ChainFaults(), "");
}

TEST_F(SquishArea, AMessageThatWouldNotReadBackWholeIsNotWritten) {
  SquishFixture fixture = ThreeMessages();
  fixture.messages[0].control = "\x01" + std::string(kSquishMaxKludgeLine + 1, 'k') + std::string(1, '\0');
  Lay(fixture);
  std::unique_ptr<SquishBase> base = Open();
  // The open itself succeeds; writing the cut line back would lose its tail, so the write must
  // refuse.
  ASSERT_TRUE(OpenNumber(*base, 1));  // its kludge line is cut
  EXPECT_FALSE(base->WriteMessage());
  EXPECT_EQ(base->ErrorCode(), kSquishFrameFailed);
  ASSERT_TRUE(OpenNumber(*base, 2));
  // The line has to stand at the start of the text, where leading kludge lines are taken for
  // control information.
  base->SetTextPos(0);
  // With its \x01 the line is kSquishMaxKludgeLine + 1 characters long, and that is already
  // refused.
  base->WriteLine("\x01" + std::string(kSquishMaxKludgeLine, 'k'));
  EXPECT_FALSE(base->WriteMessage());
  EXPECT_EQ(base->ErrorCode(), kSquishFrameFailed);
  base->CloseArea();
  EXPECT_EQ(Sqd(), files_.sqd);
  EXPECT_EQ(Sqi(), files_.sqi);
}

// A mark writes the subject field alone: nothing else of the message needs
// to read back whole or fit its frame, and nothing else changes.
TEST_F(SquishArea, AMarkWritesTheSubjectOfAMessageThatCouldNotBeRewritten) {
  SquishFixture fixture = ThreeMessages();
  fixture.messages[0].control = "\x01" + std::string(kSquishMaxKludgeLine + 1, 'k') + std::string(1, '\0');
  Lay(fixture);
  // The last frame claims room past the end of the file; its message fits.
  PokeLe32(files_.sqd, files_.messageOffsets[2] + kFrameLength, 100000);
  Rewrite();
  std::unique_ptr<SquishBase> base = Open();
  std::string expected = files_.sqd;
  // Message 2 is undamaged and serves only to show that it stays untouched.
  for (std::int32_t number : {1, 3}) {
    ASSERT_TRUE(OpenNumber(*base, number));
    // The full write is refused first, and the mark then goes through on the same open message.
    EXPECT_FALSE(base->WriteMessage()) << number;
    base->SetSubject(base->GetSubject() + " [processed]");
    EXPECT_TRUE(base->WriteSubject()) << number;
    const std::size_t subject = files_.messageOffsets[number - 1] + kMsgSubj;
    // Copies the subject field from the disk, so that the comparison at the end covers every byte
    // outside the two fields; the field itself is checked on the next line.
    expected.replace(subject, kMsgSubjSize, Sqd(), subject, kMsgSubjSize);
    EXPECT_EQ(ZField(Sqd(), subject, kMsgSubjSize), fixture.messages[number - 1].subject + " [processed]");
  }
  base->CloseArea();
  EXPECT_EQ(Sqd(), expected);
  EXPECT_EQ(Sqi(), files_.sqi);
}

// A write with the n-th read, write, truncate, fsync or close of a file
// failing, once or from then on: a reader that follows next_frame or the index meets sound
// frames whatever came to the disk, and the message shows as it was or as
// written. It is written exactly when WriteMessage says so; a failure
// before its room was claimed leaves the files as they were, and the write
// can be made again.
class SquishWriteFaults : public SquishArea {
 protected:
  // Runs write once without faults to learn the finished state, then again from the restored files
  // for each fault. write must open and close its own base, so that those file operations fail in
  // turn too, and must answer false for any step that fails.
  void Sweep(const std::function<bool()>& write) {
    Lay(ThreeMessages());
    const AreaFiles pristine = ReadAreaFiles(dir_);
    const std::string unwritten = Area();
    ASSERT_TRUE(write());
    ASSERT_EQ(ChainFaults(), "");
    const std::string written = Area();
    SweepFileFaults([&] { RestoreAreaFiles(dir_, pristine); }, write, [&](const Faults&, bool answer) {
      // Holds after every fault; the stricter check of all chains is asked only of a write that
      // answered true.
      EXPECT_EQ(SquishReaderFaults(Sqd(), Sqi()), "");
      const std::string now = Area();
      if (answer) {
        EXPECT_EQ(now, written);
        EXPECT_EQ(ChainFaults(), "");
        return;
      }
      // After a false answer the area may show either state, but never a mixture of them.
      EXPECT_TRUE(now == unwritten || now == written) << now;
      // Only files left byte for byte as they were oblige a second attempt to succeed.
      if (ReadAreaFiles(dir_) != pristine) return;
      EXPECT_TRUE(write());
      EXPECT_EQ(Area(), written);
    });
  }
  // An area that does not open gives a text that matches neither state, so it fails the comparison
  // instead of passing unnoticed.
  std::string Area() {
    SquishBase base(Profile::os2);
    return base.OpenArea(base_) ? DescribeArea(base) : "(does not open)";
  }
};

TEST_F(SquishWriteFaults, AMessageMovingToAFreeFrame) {
  // Message 2 has a neighbour on each side, so both their links change, and it moves to free frame
  // 1.
  Sweep([this] { return Grow(base_, 2, 300); });
}

TEST_F(SquishWriteFaults, AMessageMovingToTheEnd) {
  // Message 1 heads the chain, so the base header's begin_frame changes as well.
  Sweep([this] { return Grow(base_, 1, 2000); });
}

TEST_F(SquishWriteFaults, ANewMessage) {
  // CreateMessage already takes a uid in the base header, so a later failure can leave the files
  // changed without a message written.
  Sweep([this] {
    SquishBase base(Profile::os2);
    if (!base.OpenArea(base_) || !base.CreateMessage()) return false;
    base.SetSubject("New");
    base.WriteLine("A new message.");
    return base.WriteMessage();
  });
}

}  // namespace
}  // namespace quorvex::testing
