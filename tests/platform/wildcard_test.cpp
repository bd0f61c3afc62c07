/*
 * Runs the wildcard matcher over a table of patterns and names and prints the pair that fails.
 */
#include "platform/wildcard.h"

#include <gtest/gtest.h>

namespace quorvex::platform {
namespace {

// A star takes any run of characters, even none, and a question mark exactly one. "*.*" also takes
// a name without a dot, and the pattern must use up the whole name.
TEST(WildcardMatchTest, DosWildcardsIgnoringCase) {
  struct Case {
    std::string_view pattern, name;
    bool matches;
  } cases[] = {
      {"*.MSG", "1.msg", true},       {"*.MSG", "12.TXT", false},   {"*.msg", "1.MSG.bak", false},
      {"*.*", "noext", true},         {"*.*", ".", true},           {"*.*", "..", true},
      {"*", "anything.at.all", true}, {"?.msg", "1.msg", true},     {"?.msg", "12.msg", false},
      {"1?3*", "1a3", true},          {"1?3*", "1a", false},        {"*a*b", "xaxxb", true},
      {"*a*b", "xaxxbc", false},      {"REPORTS.SQD", "reports.sqd", true},
      {"", "", true},                 {"", "x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

}  // namespace
}  // namespace quorvex::platform
