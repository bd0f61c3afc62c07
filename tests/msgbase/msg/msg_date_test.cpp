// The date field of *.MSG headers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msgbase/msg/msg_date.h"

namespace quorvex::testing {
namespace {

struct DateCase {
  std::string text;
  TimeStamp expected;  // hour, minute, second, hundredths, day, month, year
};

TEST(MsgDate, ReadsTheFourLayouts) {
  const std::vector<DateCase> cases = {
      {"01 Jan 99  12:34:56", {12, 34, 56, 0, 1, 1, 1999}},
      {"01 Jan 99 12:34:56", {12, 34, 56, 0, 1, 1, 1999}},
      {"Mon 01 Jan 99 12:34", {12, 34, 0, 0, 1, 1, 1999}},
      {"05-03-01 10:20:30", {10, 20, 30, 0, 5, 3, 2001}},
      {"22 Dec 26  13:35:22", {13, 35, 22, 0, 22, 12, 2026}},
      {"07 feb 00  09:05:03", {9, 5, 3, 0, 7, 2, 2000}},
      {"01 Xyz 70  1:2:3", {1, 2, 3, 0, 1, 0, 1970}},
      {"", {0, 0, 0, 0, 0, 0, 2000}},
      {"garbage!", {0, 0, 0, 0, 0, 0, 2000}},
      {"1 ", {0, 0, 0, 0, 0, 0, 2000}},
      {"ab ", {0, 0, 0, 0, 0, 0, 2000}},
  };
  for (const DateCase& c : cases) EXPECT_EQ(ParseMsgDate(c.text), c.expected) << c.text;
}

TEST(MsgDate, GarbageNumbersNeverOverflow) {
  // Numbers beyond the record's 16 bits are cut to them, not carried over.
  const TimeStamp date = ParseMsgDate("01 Jan 2147483647");
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(date.month, 1);
  ParseMsgDate("-1-2147483648 99999:-5:$FFFFFFFF");
  ParseMsgDate("\xFF\x01 \x80 ");
}

}  // namespace
}  // namespace quorvex::testing
