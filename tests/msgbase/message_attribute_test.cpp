// What the translation of the generic attributes refuses in every format;
// each format's bits are checked in its header bytes by its own tests.

#include <gtest/gtest.h>

#include "msgbase/message_attribute.h"

namespace quorvex::testing {
namespace {

std::uint32_t Translate(std::uint16_t value, AttributeFormat format, const Profile& profile) {
  return TranslateAttribute(static_cast<MessageAttribute>(value), format, profile);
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
