// The Squish area that the husky library wrote (fixtures/): six messages
// posted, the fourth deleted again. It reads as the library left it, writes
// back without a byte changed but the date text, and takes a growing and a
// new message with its chains sound.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area_dump.h"
#include "msgbase/squish/squish_name_hash.h"
#include "squish_test_support.h"

namespace quorvex::testing {
namespace {

// Frames of messages 1, 2, 3, 5 and 6, and of the deleted 4.
constexpr std::uint32_t kHuskyFrames[] = {0x100, 0x2B7, 0x43E, 0x71C, 0xAEBB};
constexpr std::uint32_t kHuskyFreeFrame = 0x5E1;

class SquishHuskyArea : public SquishArea {
 protected:
  SquishHuskyArea() { LayHusky(); }
};

TEST_F(SquishHuskyArea, ItsFiveMessagesReadAsTheLibraryStoredThem) {
  EXPECT_EQ(ChainFaults(), "");
  std::unique_ptr<SquishBase> base = Open();
  EXPECT_EQ(base->MessageCount(), 5);  // the sixth index record is stale
  const char* subjects[] = {"New hub", "Area database update information", "New file echo auto-added",
                            "A long message", "Area database update information [processed]"};
  const std::int32_t uids[] = {1, 2, 3, 5, 6};
  for (std::int32_t number = 1; number <= 5; ++number) {
    ASSERT_TRUE(OpenNumber(*base, number));
    EXPECT_EQ(base->GetSubject(), subjects[number - 1]);
    EXPECT_EQ(base->CurrentUid(), uids[number - 1]);
    EXPECT_EQ(GetLe32(Sqi(), static_cast<std::size_t>(number - 1) * 12 + kIndexHash), NameHash(base->GetTo()));
    EXPECT_TRUE(base->TestAttribute(MessageAttribute::Private));
    EXPECT_TRUE(base->TestAttribute(MessageAttribute::Local));
  }
  ASSERT_TRUE(OpenNumber(*base, 1));
  // The text ends in its last CR: the library stores no NUL behind it.
  EXPECT_EQ(TextOf(*base),
            "\x01MSGID: 2:5020/1 6a0f0001\r\x01PID: GED+LNX 1.1.5\r\x01TZUTC: 0300\r"
            "Hello all,\rthe new hub is up since Monday.\r--- GoldED+/LNX 1.1.5\r"
            " * Origin: Test hub (2:5020/1)\rSEEN-BY: 5020/1 2 3\r");
  TimeStamp written;
  base->GetDateWritten(written);
  EXPECT_EQ(written, (TimeStamp{.hour = 12, .minute = 1, .second = 42, .day = 23, .month = 12, .year = 2026}));
  ASSERT_TRUE(OpenNumber(*base, 4));
  // Two kludge lines of 26 and 20 characters, then 600 lines of 71.
  EXPECT_EQ(base->GetTextSize(), 26 + 20 + 600 * 71);
}

TEST_F(SquishHuskyArea, EachMessageWrittenBackChangesOnlyItsDateTextToTheStoredSecond) {
  const std::string sqd = Sqd();
  const std::string sqi = Sqi();
  for (std::int32_t number = 1; number <= 5; ++number) {
    {
      std::unique_ptr<SquishBase> base = Open();
      ASSERT_TRUE(OpenNumber(*base, number));
      ASSERT_TRUE(base->WriteMessage());
    }
    std::string expected = sqd;
    for (std::int32_t written = 1; written <= number; ++written) {
      expected.replace(kHuskyFrames[written - 1] + kMsgFtscDate, 19, "23 Dec 26  12:01:42");
    }
    EXPECT_EQ(Sqd(), expected) << number;
    EXPECT_EQ(Sqi(), sqi) << number;
  }
}

TEST_F(SquishHuskyArea, AGrowingMessageAndANewOneKeepItsChainsSound) {
  {
    std::unique_ptr<SquishBase> base = Open();
    // Too large for the free frame of 287 bytes: to the end of the file.
    ASSERT_TRUE(OpenNumber(*base, 3));
    base->SetTextPos(base->GetTextSize());
    base->WriteLine("Another line, so that the message no longer fits.");
    ASSERT_TRUE(base->WriteMessage());
    // Small enough for it: the new message takes the free frame and the stale index record.
    ASSERT_TRUE(base->CreateMessage());
    EXPECT_EQ(base->CurrentNumber(), 6);
    base->SetTo("SysOp");
    base->WriteLine("\x01MSGID: 2:5020/1 6a0f0007");
    base->WriteLine("Short.");
    ASSERT_TRUE(base->WriteMessage());
  }
  EXPECT_EQ(ChainFaults(), "");
  const std::string sqd = Sqd();
  const std::string sqi = Sqi();
  EXPECT_EQ(GetLe32(sqi, 2 * 12 + kIndexOfs), ReadFile(HuskyFixture("sqd")).size());
  EXPECT_EQ(GetLe32(sqi, 5 * 12 + kIndexOfs), kHuskyFreeFrame);
  EXPECT_EQ(GetLe32(sqi, 5 * 12 + kIndexUmsgid), 7u);
  EXPECT_EQ(GetLe32(sqd, kSqUid), 8u);
  EXPECT_EQ(GetLe32(sqd, kSqFreeFrame), kHuskyFrames[2]);  // the old frame of message 3 alone
  EXPECT_EQ(GetLe32(sqd, kSqLastFreeFrame), kHuskyFrames[2]);
  std::unique_ptr<SquishBase> base = Open();
  EXPECT_EQ(base->MessageCount(), 6);
  ASSERT_TRUE(OpenNumber(*base, 6));
  EXPECT_EQ(TextOf(*base), "\x01MSGID: 2:5020/1 6a0f0007\rShort.\r");
}

}  // namespace
}  // namespace quorvex::testing
