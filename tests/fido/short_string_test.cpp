/*
 * Checks a string type that holds at most 255 bytes and keeps a NUL after its text. Growth past
 * the limit drops the tail without an error, whether it comes from construction, joining,
 * appending or inserting. Positions and counts beyond the text are also harmless: the operation
 * does what it can inside the text. Each test builds its own strings, so order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "fido/short_string.h"

namespace quorvex {
namespace {

TEST(ShortString, EveryWayOfGrowingCutsAt255) {
  const std::string x200(200, 'x');
  const std::string y100(100, 'y');
  EXPECT_EQ(ShortString(x200 + y100).size(), 255u);
  EXPECT_EQ((ShortString(x200) + y100).str(), x200 + y100.substr(0, 55));
  ShortString appended(x200);
  for (int i = 0; i < 100; ++i) appended.Append('z');
  EXPECT_EQ(appended.str(), x200 + std::string(55, 'z'));
  EXPECT_EQ(ShortString(300, '-').size(), 255u);
}

TEST(ShortString, InsertKeepsWhatFitsAndCutsTheTail) {
  // In the fourth case the text is already 255 bytes long. XYZ goes in at 250 and leaves room for
  // two of the five bytes behind it, so "def" is lost: 250 + 3 + 2 = 255.
  struct Case {
    std::string text;
    std::size_t pos;
    std::string insert;
    std::string expected;
  } cases[] = {
      {"abef", 2, "cd", "abcdef"},
      {"abc", 0, "", "abc"},
      {"abc", 9, "d", "abcd"},  // past the end: appended
      {std::string(250, 'a') + "bcdef", 250, "XYZ", std::string(250, 'a') + "XYZbc"},
      {std::string(250, 'a'), 10, std::string(300, 'Q'), std::string(10, 'a') + std::string(245, 'Q')},
  };
  for (const Case& c : cases) {
    ShortString s(c.text);
    s.Insert(c.pos, c.insert);
    EXPECT_EQ(s.str(), c.expected) << c.text.substr(0, 10) << " at " << c.pos;
    EXPECT_EQ(s.c_str()[s.size()], '\0');
  }
}

TEST(ShortString, EraseAndSubstrStayInside) {
  ShortString s("abcdef");
  s.Erase(2, 2);
  EXPECT_EQ(s, "abef");
  // Only one byte follows position 3, so a count of 100 is cut to it.
  s.Erase(3, 100);
  EXPECT_EQ(s, "abe");
  s.Erase(10, 1);
  EXPECT_EQ(s, "abe");
  EXPECT_EQ(s.substr(1), "be");
  EXPECT_EQ(s.substr(5), "");
}

// A copy moves whole blocks of 32 bytes: every length around them comes out
// the same, over a longer text as well.
TEST(ShortString, CopiesKeepTheirTextAtEveryLength) {
  for (std::size_t length = 0; length <= ShortString::kMax; ++length) {
    const ShortString original(std::string(length, static_cast<char>('a' + length % 26)));
    const ShortString copied(original);
    // Starting from a full text of '#' shows whether assigning a shorter one also moves the
    // terminator.
    ShortString assigned(std::string(ShortString::kMax, '#'));
    assigned = original;
    const ShortString* copies[] = {&copied, &assigned};
    for (const ShortString* copy : copies) {
      EXPECT_EQ(copy->view(), original.view()) << length;
      EXPECT_EQ(copy->c_str()[length], '\0') << length;
    }
  }
}

TEST(ShortString, OrdersByUnsignedBytesWithPrefixesFirst) {
  EXPECT_TRUE(ShortString("ABC") < ShortString("abc"));
  EXPECT_TRUE(ShortString("RU") < ShortString("RU.LINUX"));
  // Where char is signed, 0x80 is negative, and a plain char comparison would put it before 'z'.
  EXPECT_TRUE(ShortString("z") < ShortString("\x80"));  // CP866 letters sort after ASCII
}

}  // namespace
}  // namespace quorvex
