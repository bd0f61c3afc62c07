// The four Squish records against the bytes the husky library wrote, and
// the control information against the kludge lines it stands for.

#include <gtest/gtest.h>

#include <string>

#include "fido/record_codec.h"
#include "msgbase/squish/squish_control.h"
#include "msgbase/squish/squish_records.h"
#include "squish_layout.h"
#include "support/test_support.h"

namespace quorvex::testing {
namespace {

TEST(SquishRecords, ThePeersRecordsDecodeFieldByFieldAndEncodeToTheSameBytes) {
  const std::string sqd = ReadFile(HuskyFixture("sqd"));
  const std::string sqi = ReadFile(HuskyFixture("sqi"));

  // Each record is decoded at its offset, checked by field and encoded again. Comparing the whole
  // byte range also covers bytes that have no expectation of their own.
  SquishBaseHeader base;
  ASSERT_TRUE(DecodeSquishBaseHeader(sqd, base));
  EXPECT_EQ(base.len, 256);
  EXPECT_EQ(base.num_msg, 5u);
  EXPECT_EQ(base.uid, 7u);
  EXPECT_EQ(base.begin_frame, 0x100u);
  EXPECT_EQ(base.last_frame, 0xAEBBu);
  EXPECT_EQ(base.free_frame, 0x5E1u);
  EXPECT_EQ(base.last_free_frame, 0x5E1u);
  EXPECT_EQ(base.end_frame, sqd.size());
  EXPECT_EQ(base.sz_sqhdr, 28);
  EXPECT_EQ(RecordView(EncodeSquishBaseHeader(base)), sqd.substr(0, 256));

  SquishFrameHeader frame;
  // A frame takes its 28-byte header plus frame_length: 0x2B7 + 28 + 363 = 0x43E, the next_frame
  // expected below. The 363 bytes are 238 of message header, 26 of control information (clen) and
  // 99 of text.
  ASSERT_TRUE(DecodeSquishFrameHeader(sqd.substr(0x2B7), frame));
  EXPECT_EQ(frame.id, kSquishFrameId);
  EXPECT_EQ(frame.next_frame, 0x43Eu);
  EXPECT_EQ(frame.prev_frame, 0x100u);
  EXPECT_EQ(frame.frame_length, 363u);
  EXPECT_EQ(frame.msg_length, 363u);
  EXPECT_EQ(frame.clen, 26u);
  EXPECT_EQ(frame.frame_type, kSquishMessageFrame);
  EXPECT_EQ(RecordView(EncodeSquishFrameHeader(frame)), sqd.substr(0x2B7, 28));

  SquishMessageHeader message;
  ASSERT_TRUE(DecodeSquishMessageHeader(sqd.substr(0x2B7 + 28), message));
  EXPECT_EQ(message.attr, 0x00020101u);
  EXPECT_EQ(std::string(message.from.data()), "FastEcho");
  EXPECT_EQ(std::string(message.subj.data()), "Area database update information");
  EXPECT_EQ(message.orig, (FidoAddress{2, 5020, 1, 0}));
  EXPECT_EQ(message.dest, (FidoAddress{2, 5020, 1, 0}));
  // The time word 0x6035 holds 12 hours, 1 minute and 21 units of two seconds, so it says 12:01:42
  // where ftsc_date, kept as text, has the odd second 43.
  EXPECT_EQ(message.date_written, (SquishDate{0x5D97, 0x6035}));
  EXPECT_EQ(message.umsgid, 2u);
  EXPECT_EQ(std::string(message.ftsc_date.data()), "23 Dec 26  12:01:43");
  EXPECT_EQ(RecordView(EncodeSquishMessageHeader(message)), sqd.substr(0x2B7 + 28, 238));

  SquishIndexRecord record;
  ASSERT_TRUE(DecodeSquishIndexRecord(sqi.substr(12), record));
  EXPECT_EQ(record, (SquishIndexRecord{0x2B7, 2, 0x7B0A60}));
  EXPECT_EQ(RecordView(EncodeSquishIndexRecord(record)), sqi.substr(12, 12));
}

TEST(SquishRecords, BytesTooFewForARecordDoNotDecode) {
  // Each record gets one byte less than its size: 255 of 256, 27 of 28, 237 of 238 and 11 of 12,
  // so the refusal is tested at the exact boundary.
  const std::string bytes(255, '\x01');
  SquishBaseHeader base;
  SquishFrameHeader frame;
  SquishMessageHeader message;
  SquishIndexRecord record;
  EXPECT_FALSE(DecodeSquishBaseHeader(bytes, base));
  EXPECT_FALSE(DecodeSquishFrameHeader(bytes.substr(0, 27), frame));
  EXPECT_FALSE(DecodeSquishMessageHeader(bytes.substr(0, 237), message));
  EXPECT_FALSE(DecodeSquishIndexRecord(bytes.substr(0, 11), record));
}

TEST(SquishControl, StoredKludgesBecomeOneLineEach) {
  struct Case {
    std::string control, lines;
  };
  // The explicit lengths keep the NULs, the first of which would end a string built from the bare
  // literal. Literals are split after \x01 where an A or B follows, because a hex escape takes in
  // every hex digit behind it.
  const Case cases[] = {
      {std::string("\x01MSGID: 2:5020/1 1\x01PID: X\0", 26), "\x01MSGID: 2:5020/1 1\r\x01PID: X\r"},
      {std::string("\x01" "A\0\x01" "B\0", 6), "\x01" "A\r\x01" "B\r"},  // NULs between kludges
      {std::string("\0", 1), ""},
      {"", ""},  // clen 0, as other programs may store it
      {std::string("\x01\x01\0", 3), "\x01\r\x01\r"},
      {"text\x01" "A", "text\r\x01" "A\r"},
  };
  for (const Case& c : cases) {
    std::string lines;
    EXPECT_TRUE(KludgeLinesOfControl(c.control, lines));
    EXPECT_EQ(lines, c.lines);
  }
  std::string lines;
  // False does not mean that lines is empty: the 20001-byte kludge is cut to kSquishMaxKludgeLine
  // bytes, its \x01 counted, and the kludge behind it is still converted.
  EXPECT_FALSE(KludgeLinesOfControl("\x01" + std::string(20000, 'k') + "\x01" "B", lines));
  EXPECT_EQ(lines, "\x01" + std::string(kSquishMaxKludgeLine - 1, 'k') + "\r\x01" "B\r");
}

TEST(SquishControl, TheLeadingKludgeLinesBecomeTheControlInformation) {
  struct Case {
    std::string text, control;
    std::size_t bodyStart;
  };
  // bodyStart counts the line ends too: in the first case \x01A CR takes 3 bytes and \x01B CR LF
  // takes 4, so the body starts at 7. The \x01C line behind the body stays there, since only
  // leading lines are taken.
  const Case cases[] = {
      {"\x01" "A\r\x01" "B\r\nbody\r\x01" "C\r", std::string("\x01" "A\x01" "B\0", 5), 7},
      {"\x01" "A\r\x01" "B", std::string("\x01" "A\x01" "B\0", 5), 5},  // only kludges: no body
      {"body\r", std::string("\0", 1), 0},
      {"", std::string("\0", 1), 0},
      {"\x01" "A\r\rbody", std::string("\x01" "A\0", 3), 3},  // an empty line ends them
      // Stored, the line would read back as two: it stays in the body.
      {"\x01" "A\r\x01" "B\x01" "C\rbody", std::string("\x01" "A\0", 3), 3},
      // Behind a stored kludge the LF would be read as the end of its line.
      {"\x01" "A\r\x01" "B\r\n\nbody", std::string("\x01" "A\0", 3), 3},
  };
  for (const Case& c : cases) {
    std::string control;
    std::size_t bodyStart = 99;
    EXPECT_TRUE(ControlOfKludgeLines(c.text, control, bodyStart));
    EXPECT_EQ(control, c.control);
    EXPECT_EQ(bodyStart, c.bodyStart);
  }
  std::string control;
  std::size_t bodyStart = 0;
  // Built by appending: g++ 12 at -O3 warns (-Wrestrict) about "\x01" + a temporary here.
  const auto kludgeLine = [](std::size_t length) { return std::string(1, '\x01').append(length, 'k').append("\r"); };
  const std::string longest = kludgeLine(kSquishMaxKludgeLine - 1);
  EXPECT_TRUE(ControlOfKludgeLines(longest, control, bodyStart));
  EXPECT_FALSE(ControlOfKludgeLines(kludgeLine(kSquishMaxKludgeLine), control, bodyStart));
  // 65519 bytes with the NUL are the most the control information holds.
  const std::string three = longest + longest + longest;
  // CRs are not stored, so the three lines take 3 * kSquishMaxKludgeLine bytes; the fourth adds
  // rest bytes with its \x01, and the NUL one more, which gives kSquishControlLimit - 1. One k
  // more reaches the limit, and the call fails.
  const std::size_t rest = kSquishControlLimit - 2 - 3 * kSquishMaxKludgeLine;
  EXPECT_TRUE(ControlOfKludgeLines(three + "\x01" + std::string(rest - 1, 'k'), control, bodyStart));
  EXPECT_EQ(control.size(), kSquishControlLimit - 1);
  EXPECT_FALSE(ControlOfKludgeLines(three + "\x01" + std::string(rest, 'k'), control, bodyStart));
}

}  // namespace
}  // namespace quorvex::testing
