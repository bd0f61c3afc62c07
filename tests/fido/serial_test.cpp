#include "fido/serial.h"

#include <gtest/gtest.h>

#include "support/test_clock.h"

namespace quorvex {
namespace {

constexpr platform::ClockReading kMorning{1999, 3, 5, 7, 4, 9, 42};

TEST(SerialFromClock, PacksTheClockWithHundredthsInTheLowBits) {
  EXPECT_EQ(SerialFromClock(1999, 3, 5, 7, 4, 9, 42), 0xAA7934AAu);
  // The seconds sum passes 32 bits in this century and wraps.
  EXPECT_EQ(SerialFromClock(2024, 6, 30, 23, 59, 59, 99), 0xD0F6BFE3u);
  // Only seven bits of hundredths are taken.
  EXPECT_EQ(SerialFromClock(2024, 6, 30, 23, 59, 59, 100), 0xD0F6BFE4u);
  EXPECT_EQ(SerialFromClock(2024, 6, 30, 23, 59, 59, 128), SerialFromClock(2024, 6, 30, 23, 59, 59, 0));
}

TEST(HexLongLower, EightLowerCaseDigits) {
  EXPECT_EQ(HexLongLower(0xABCDEF01u), "abcdef01");
  EXPECT_EQ(HexLongLower(0x1Fu), "0000001f");
  EXPECT_EQ(HexLongLower(0), "00000000");
}

TEST(SerialGenerator, WaitsForTheClockToMoveOn) {
  // The clock stays in one hundredth for four readings.
  testing::TestClock clock(kMorning, 4);
  SerialGenerator generator;
  const std::uint32_t first = generator.NextValue();
  EXPECT_EQ(first, SerialFromClock(1999, 3, 5, 7, 4, 9, 42));
  const std::uint32_t second = generator.NextValue();
  EXPECT_EQ(second, SerialFromClock(1999, 3, 5, 7, 4, 9, 43));
  EXPECT_EQ(clock.reads(), 5);  // one, then three equal readings and the new one
  EXPECT_EQ(generator.Next(), HexLongLower(SerialFromClock(1999, 3, 5, 7, 4, 9, 44)));
}

TEST(SerialGenerator, GeneratorsRememberTheirOwnLastSerial) {
  testing::TestClock clock(kMorning, 2);
  SerialGenerator messages;
  SerialGenerator packets;
  EXPECT_EQ(messages.NextValue(), packets.NextValue());
  EXPECT_EQ(clock.reads(), 2);
}

TEST(NewMsgIdSerial, TwoCallsInOneHundredthDiffer) {
  testing::TestClock clock(kMorning, 3);
  const ShortString first = NewMsgIdSerial();
  const ShortString second = NewMsgIdSerial();
  EXPECT_NE(first, second);
  EXPECT_EQ(first.size(), 8u);
  EXPECT_EQ(second.size(), 8u);
}

TEST(NewMsgIdSerial, SystemClockGivesDistinctSerials) {
  const ShortString first = NewMsgIdSerial();
  EXPECT_NE(NewMsgIdSerial(), first);
}

}  // namespace
}  // namespace quorvex
