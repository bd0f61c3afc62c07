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

TEST(MsgDate, GarbageNumbersAreCutToTheFieldsWithoutOverflow) {
  const std::vector<DateCase> cases = {
      // One space at character 11: the time starts after 10 characters, so
      // "7483647" is the hour, cut to 16 bits; the year 2147483647 is cut to
      // 0xFFFF and gains 1900 in 16 bits.
      {"01 Jan 2147483647", {0x30FF, 0, 0, 0, 1, 1, 1899}},
      // Dashes and colons are separators: "1", "2147483648" (too large: 0),
      // "99999" (cut to 34463, plus 1900), "5", "$FFFFFFFF" (cut to 0xFFFF).
      {"-1-2147483648 99999:-5:$FFFFFFFF", {5, 0xFFFF, 0, 0, 1, 0, 36363}},
      {"\xFF\x01 \x80 ", {0, 0, 0, 0, 0, 0, 2000}},
  };
  for (const DateCase& c : cases) EXPECT_EQ(ParseMsgDate(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace quorvex::testing
