// The 190-byte *.MSG header, field by field.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "msg_test_support.h"
#include "msgbase/msg_header.h"
#include "msgbase/zero_terminated_field.h"

namespace quorvex::testing {
namespace {

// Each number is made of two different bytes, so a swapped byte order shows as well as a wrong
// offset: 0x0102 would come back as 0x0201.
TEST(MsgHeader, DecodesEveryFieldAtItsOffset) {
  MsgFile message;
  message.from = "Sender";
  message.to = "Addressee";
  message.subject = "Subject line";
  message.date = "01 Jan 99  12:34:56";
  message.timesRead = 0x0102;
  message.destNode = 0xFFFE;  // -2
  message.origNode = 0x0304;
  message.cost = 0x0506;
  message.origNet = 0x0708;
  message.destNet = 0x8009;
  // Eight bytes without a NUL among them, so the literal arrives whole with no length given.
  message.reserved = "\x01\x02\x03\x04\x05\x06\x07\x08";
  message.replyTo = 0x0A0B;
  message.attribute = 0x8C0D;
  message.nextReply = 0x0E0F;
  const std::string bytes = BuildMsgFile(message);
  // The message has no text, which leaves the header and the NUL behind it.
  ASSERT_EQ(bytes.size(), kMsgHeaderSize + 1);

  // The pointer carries no length, so the size has to be checked before the header is decoded.
  const MsgHeader header = DecodeMsgHeader(reinterpret_cast<const unsigned char*>(bytes.data()));
  EXPECT_EQ(FieldText(header.fromUserName), "Sender");
  EXPECT_EQ(FieldText(header.toUserName), "Addressee");
  EXPECT_EQ(FieldText(header.subject), "Subject line");
  EXPECT_EQ(FieldText(header.dateTime), "01 Jan 99  12:34:56");
  EXPECT_EQ(header.timesRead, 0x0102);
  EXPECT_EQ(header.destNode, -2);
  EXPECT_EQ(header.origNode, 0x0304);
  EXPECT_EQ(header.cost, 0x0506);
  EXPECT_EQ(header.origNet, 0x0708);
  EXPECT_EQ(header.destNet, static_cast<std::int16_t>(0x8009));
  EXPECT_EQ(std::string(header.reserved.begin(), header.reserved.end()), message.reserved);
  EXPECT_EQ(header.replyTo, 0x0A0B);
  EXPECT_EQ(header.attribute, 0x8C0D);
  EXPECT_EQ(header.nextReply, 0x0E0F);
}

// Each field, text or number, has to keep its bytes exactly, even those behind a NUL in a name.
// The fixed seed repeats the same 20 headers on every run.
TEST(MsgHeader, EncodingADecodedHeaderGivesEveryByteBack) {
  std::mt19937 random(5);
  for (int round = 0; round < 20; ++round) {
    MsgHeaderBytes bytes;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    EXPECT_EQ(EncodeMsgHeader(DecodeMsgHeader(bytes.data())), bytes);
  }
}

TEST(MsgHeader, FieldTextStaysInsideItsField) {
  std::array<char, 4> field = {'a', 'b', 'c', 'd'};  // no NUL at all
  // With no NUL to stop at, the text ends where the field does.
  EXPECT_EQ(FieldText(field), "abcd");
  SetFieldText(field, "xyz123");
  // Only three of the six characters are stored, since the last byte goes to the NUL.
  EXPECT_EQ(std::string(field.data(), 4), std::string("xyz\0", 4));
  SetFieldText(field, "q");
  EXPECT_EQ(std::string(field.data(), 4), std::string("q\0z\0", 4));  // the rest as it was
}

}  // namespace
}  // namespace quorvex::testing
