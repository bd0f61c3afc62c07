// The 190-byte *.MSG header, field by field.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fido/record_codec.h"
#include "msg_test_support.h"
#include "msgbase/msg/msg_header.h"
#include "msgbase/zero_terminated_field.h"

namespace quorvex::testing {
namespace {

// The sample has a different value in each numeric field, so two fields decoded from each other's
// place show up as a mismatch.
TEST(MsgHeader, DecodesEveryFieldAtItsOffset) {
  MsgFile message = SampleMsgFile();
  // The high bit is set in both values to check that node and net decode as signed 16-bit numbers:
  // 0xFFFE is 65534 - 65536 = -2, and 0x8009 is -32759.
  message.destNode = 0xFFFE;  // -2
  message.destNet = 0x8009;
  const std::string bytes = BuildMsgFile(message);
  // The one byte beyond header and text is the NUL that ends the text.
  ASSERT_EQ(bytes.size(), kMsgHeaderSize + message.text.size() + 1);

  MsgHeader header;
  ASSERT_TRUE(DecodeMsgHeader(bytes, header));
  EXPECT_EQ(FieldText(header.fromUserName), message.from);
  EXPECT_EQ(FieldText(header.toUserName), message.to);
  EXPECT_EQ(FieldText(header.subject), message.subject);
  EXPECT_EQ(FieldText(header.dateTime), message.date);
  EXPECT_EQ(header.timesRead, message.timesRead);
  EXPECT_EQ(header.destNode, -2);
  EXPECT_EQ(header.origNode, message.origNode);
  EXPECT_EQ(header.cost, message.cost);
  EXPECT_EQ(header.origNet, message.origNet);
  EXPECT_EQ(header.destNet, static_cast<std::int16_t>(0x8009));
  EXPECT_EQ(std::string(header.reserved.begin(), header.reserved.end()), message.reserved);
  EXPECT_EQ(header.replyTo, message.replyTo);
  EXPECT_EQ(header.attribute, message.attribute);
  EXPECT_EQ(header.nextReply, message.nextReply);
}

// Random bytes also fill the name fields, so whatever stands behind a NUL there must survive the
// round trip. The fixed seed gives the same 20 headers on every run.
TEST(MsgHeader, EncodingADecodedHeaderGivesEveryByteBack) {
  std::mt19937 random(5);
  for (int round = 0; round < 20; ++round) {
    MsgHeaderBytes bytes;
    // The cast keeps the low 8 bits of each 32-bit random number.
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    MsgHeader header;
    ASSERT_TRUE(DecodeMsgHeader(RecordView(bytes), header));
    EXPECT_EQ(EncodeMsgHeader(header), bytes);
  }
}

// One byte short of a header is the closest case that must be refused.
TEST(MsgHeader, TooFewBytesAreNoHeader) {
  MsgHeader header;
  EXPECT_FALSE(DecodeMsgHeader(std::string(kMsgHeaderSize - 1, 'x'), header));
}

TEST(MsgHeader, FieldTextStaysInsideItsField) {
  std::array<char, 4> field = {'a', 'b', 'c', 'd'};  // no NUL at all
  EXPECT_EQ(FieldText(field), "abc");
  SetFieldText(field, "xyz123");
  // Three characters fit, as the fourth byte is kept for the NUL. The explicit length 4 brings
  // that NUL into the expected string.
  EXPECT_EQ(std::string(field.data(), 4), std::string("xyz\0", 4));
  SetFieldText(field, "q");
  EXPECT_EQ(std::string(field.data(), 4), std::string("q\0z\0", 4));  // the rest as it was
}

}  // namespace
}  // namespace quorvex::testing
