// The translation of the generic attributes into each format's bits.

#include <gtest/gtest.h>

#include "msgbase/message_attribute.h"

namespace quorvex::testing {
namespace {

struct Row {
  std::uint16_t generic;
  std::uint32_t fidoMsg, squish, jam;
};

// The translation table, written out as the formats define their bits.
constexpr Row kRows[] = {
    {0x0001, 0x0001, 0x0001, 0x00000004}, {0x0002, 0x0002, 0x0002, 0x00000100},
    {0x0004, 0x0004, 0x0004, 0x00000008}, {0x0008, 0x0008, 0x0008, 0x00000010},
    {0x0010, 0x0010, 0x0010, 0x00002000}, {0x0020, 0x0020, 0x0020, 0x00000002},
    {0x0040, 0x0040, 0x0040, 0x00040000}, {0x0080, 0x0080, 0x0080, 0x00000020},
    {0x0100, 0x0100, 0x0100, 0x00000001}, {0x0200, 0x0200, 0x0200, 0x00000080},
    {0x0400, 0x0800, 0x0800, 0x00001000}, {0x0800, 0x1000, 0x1000, 0x00010000},
    {0x1000, 0x2000, 0, 0},               {0x2000, 0x4000, 0x4000, 0x00020000},
    {0x4000, 0x8000, 0, 0},               {0x8000, 0, 0x00010000, 0},
};

std::uint32_t Translate(std::uint16_t value, AttributeFormat format, const Profile& profile) {
  return TranslateAttribute(static_cast<MessageAttribute>(value), format, profile);
}

TEST(MessageAttribute, TranslatesEachValueAndRefusesWhatAFormatLacks) {
  for (const Row& row : kRows) {
    EXPECT_EQ(Translate(row.generic, AttributeFormat::FidoMsg, Profile::os2), row.fidoMsg) << row.generic;
    EXPECT_EQ(Translate(row.generic, AttributeFormat::Squish, Profile::os2), row.squish) << row.generic;
    EXPECT_EQ(Translate(row.generic, AttributeFormat::Jam, Profile::os2), row.jam) << row.generic;
  }
}

TEST(MessageAttribute, RefusesCombinationsAndUnknownValues) {
  for (std::uint16_t value : {0x0000, 0x0003, 0x0101, 0xFFFF}) {
    for (AttributeFormat format : {AttributeFormat::FidoMsg, AttributeFormat::Squish, AttributeFormat::Jam}) {
      EXPECT_EQ(Translate(value, format, Profile::os2), 0u) << value;
    }
  }
}

TEST(MessageAttribute, ScannedExistsForSquishOnlyInVersionOnePointTwo) {
  EXPECT_EQ(Translate(0x8000, AttributeFormat::Squish, Profile::dpmi), 0x00010000u);
  EXPECT_EQ(Translate(0x8000, AttributeFormat::Squish, Profile::w32), 0u);
  EXPECT_EQ(Translate(0x0001, AttributeFormat::Squish, Profile::w32), 0x0001u);
}

TEST(MessageAttribute, RefusedBitsTestFalseAndSetNothing) {
  EXPECT_FALSE(TestAttributeBits(0xFFFFFFFF, 0));
  EXPECT_EQ(SetAttributeBits(0x1234, 0, true), 0x1234u);
  EXPECT_EQ(SetAttributeBits(0x1234, 0, false), 0x1234u);
  EXPECT_TRUE(TestAttributeBits(0x0801, 0x0800));
  EXPECT_EQ(SetAttributeBits(0x0801, 0x0800, false), 0x0001u);
}

}  // namespace
}  // namespace quorvex::testing
