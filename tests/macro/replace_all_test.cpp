// The two search styles side by side: behind the inserted value (1.2), and
// from the start of the line again, at most 254 times (1.1).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "macro/replace_all.h"

namespace quorvex {
namespace {

struct ReplaceCase {
  std::string text, name, value;
  std::string continued;  // ContinueAfterValue
  std::string restarted;  // RestartFromStart
  bool replaced;
};

const std::vector<ReplaceCase> kCases = {
    {"AABB", "AB", "A", "AAB", "AA", true},
    {"xAbx ab", "aB", "Q", "xQx Q", "xQx Q", true},
    {"namesake", "@NAME", "abc", "namesake", "namesake", false},
    {"@namesake", "@NAME", "abc", "abcsake", "abcsake", true},
    {"xABABx", "ab", "", "xx", "xx", true},
    {"@x", "@x", "<@x>", "<@x>", std::string(254, '<') + "@", true},
    // Each restart replaces the same "a" again: the bound ends it after 254.
    {"a", "a", "ba", "ba", std::string(254, 'b') + "a", true},
    {"abc", "", "x", "abc", "abc", false},
    {"abc", "d", "x", "abc", "abc", false},
    {"", "a", "x", "", "", false},
    // CP866 letters fold too: 0xA0 is the lower case of 0x80.
    {"\xA0\xA1!", "\x80\x81", "\xE0", "\xE0!", "\xE0!", true},
    {std::string(253, '.') + "@v", "@v", "0123", std::string(253, '.') + "01", std::string(253, '.') + "01", true},
};

TEST(ReplaceAllTest, BothSearchStyles) {
  for (const ReplaceCase& c : kCases) {
    SCOPED_TRACE("'" + c.text + "' name '" + c.name + "' value '" + c.value + "'");
    ShortString continued(c.text);
    ShortString restarted(c.text);
    EXPECT_EQ(ReplaceAll(continued, c.name, c.value, ReplaceSearch::ContinueAfterValue), c.replaced);
    EXPECT_EQ(ReplaceAll(restarted, c.name, c.value, ReplaceSearch::RestartFromStart), c.replaced);
    EXPECT_EQ(continued.str(), c.continued);
    EXPECT_EQ(restarted.str(), c.restarted);
  }
}

TEST(ReplaceAllTest, ValueKeepsItsCase) {
  ShortString text("see @Who and @WHO");
  ReplaceAll(text, "@who", "MiXeD", ReplaceSearch::ContinueAfterValue);
  EXPECT_EQ(text.str(), "see MiXeD and MiXeD");
}

}  // namespace
}  // namespace quorvex
