// Template lines run through one engine the way a digest is cooked: each line
// is either consumed (a command) or gives one output line.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fido/profile.h"
#include "macro/macro_engine.h"

namespace quorvex {
namespace {

// The lines of a case share one engine, so a definition holds for the lines after it. The number
// of '-' marks must equal the number of output entries.
struct TemplateCase {
  const char* title;
  std::vector<std::string> lines;
  std::string consumed;  // one mark per line: 'c' consumed, '-' output
  std::vector<std::string> output;
};

struct Cooked {
  std::string consumed;
  std::vector<std::string> output;
};

// A new engine for each call keeps variables and destroyed commands of one case out of the next.
Cooked Cook(const Profile& profile, const std::vector<std::string>& lines) {
  MacroEngine engine(profile);
  Cooked cooked;
  for (const std::string& line : lines) {
    const ShortString result = engine.ExpandLine(line);
    // LineConsumed speaks of the last expanded line, so it is asked before the next ExpandLine.
    cooked.consumed += engine.LineConsumed() ? 'c' : '-';
    // The flag decides, not the text: a line of just @nothing expands to "" and still counts as
    // output.
    if (!engine.LineConsumed()) cooked.output.push_back(result.str());
  }
  return cooked;
}

const std::string kTen = "0123456789";

// Names are replaced in table order, which is why @name hits inside @namelist until a redefinition
// moves it behind. For the first cut case, 230 dots, "@l-@l" and 15 dots make 250 characters. The
// first value makes 258, cut to 255, which leaves 12 dots; the second makes 263, cut again, which
// leaves 4. In the next case the first value already fills the line up to 255, so the second name
// falls off. AABB becomes AA in one pass when the search restarts, and over AAB in two when it
// continues.
const std::vector<TemplateCase> kLanguageCases = {
    {"leading spaces still make a command", {"   @assign x 5", "[x]"}, "c-", {"[5]"}},
    {"a tab is not a word separator", {"@assign\tx 5", "[x]"}, "--", {"@assign\tx 5", "[x]"}},
    {"commands and names ignore case", {"@ASSIGN x 5", "@Assign X 6", "[x]"}, "cc-", {"[6]"}},
    {"a missing value is empty", {"@assign x", "[x]"}, "c-", {"[]"}},
    {"values resolve on the next pass",
     {"@assign @total 10", "@assign @sum @total apples", "@sum"},
     "cc-",
     {"10 apples"}},
    {"unknown words are plain text",
     {"price @cost", "x @pad y", "@", "@unknown word"},
     "----",
     {"price @cost", "x @pad y", "@", "@unknown word"}},
    {"names match inside longer words", {"@assign @name abc", "@NAME and @namesake"}, "c-", {"abc and abcsake"}},
    {"an earlier name hits inside a later, longer one",
     {"@assign @name abc", "@assign @namelist list", "@namelist"},
     "cc-",
     {"abclist"}},
    {"a redefinition moves the entry to the end",
     {"@assign @name abc", "@assign @namelist list", "@assign @name xyz", "@namelist"},
     "ccc-",
     {"list"}},
    {"a destroyed command is text", {"@assign v abc", "@destroy @pad", "@pad v 10", "[v]"}, "cc--",
     {"@pad abc 10", "[abc]"}},
    {"@destroy removes a variable", {"@assign v abc", "@destroy V", "[v]"}, "cc-", {"[v]"}},
    {"@nothing disappears", {"@nothing", "a@nothingb"}, "--", {"", "ab"}},
    {"substitution never executes", {"@assign @cmd @assign y 1", "@cmd", "[y]"}, "c--", {"@assign y 1", "[y]"}},
    {"an argument that is a command line runs",
     {"@assign n 9", "@length n @assign y 1", "[n] [y]"},
     "cc-",
     {"[0] [1]"}},
    {"the search continues behind a value cut at 255",
     {"@assign @l " + kTen, std::string(230, '.') + "@l-@l" + std::string(15, '.')},
     "c-",
     {std::string(230, '.') + kTen + "-" + kTen + std::string(4, '.')}},
    {"the cut may remove a later name",
     {"@assign @l " + kTen, std::string(245, '.') + "@l@l."},
     "c-",
     {std::string(245, '.') + kTen}},
    {"the search styles agree over further passes", {"@assign AB A", "AABB"}, "c-", {"AA"}},
};

// The brackets make the fill visible, and v is still found between them. Centering abc in 10
// leaves 7 to fill: 3 on the left, 4 on the right. In the last case the width 256 counts as 255,
// giving 252 stars and abc; a copy from 250 then finds just 6 characters, ***abc, though 9 are
// asked for.
const std::vector<TemplateCase> kFieldCases = {
    {"@pad fills with spaces", {"@assign v abc", "@pad v 10", "[v]"}, "cc-", {"[abc       ]"}},
    {"@pad cuts", {"@assign v abcdefghijklmn", "@PAD v 10", "[v]"}, "cc-", {"[abcdefghij]"}},
    {"@leftpadch", {"@assign v 42", "@leftpadch v 5 0", "[v]"}, "cc-", {"[00042]"}},
    {"@leftpad", {"@assign v 42", "@leftpad v 5", "[v]"}, "cc-", {"[   42]"}},
    {"@center puts the odd fill right", {"@assign v abc", "@center v 10", "[v]"}, "cc-", {"[   abc    ]"}},
    {"@centerch", {"@assign v abc", "@centerch v 9 *", "[v]"}, "cc-", {"[***abc***]"}},
    {"@padch", {"@assign v ab", "@padch v 6 -", "[v]"}, "cc-", {"[ab----]"}},
    {"@padch takes the first character of its argument",
     {"@assign @fill #x", "@assign v ab", "@padch v 6 @fill", "[v]"},
     "ccc-",
     {"[ab####]"}},
    {"arguments may be variables", {"@assign @width 12", "@assign v ab", "@pad v @width", "[v]"}, "ccc-",
     {"[ab          ]"}},
    {"the value is expanded", {"@assign @w wide", "@assign v @w", "@pad v 6", "[v]"}, "ccc-", {"[wide  ]"}},
    {"a missing fill character fills with spaces",
     {"@assign v ab", "@padch v 4", "[v]", "@centerch v 6 @nothing", "[v]"},
     "cc-c-",
     {"[ab  ]", "[ ab   ]"}},
    {"a negative width gives an empty field", {"@assign v abc", "@leftpad v -1", "[v]"}, "cc-", {"[]"}},
    {"widths above 255 are 255",
     {"@assign v abc", "@pad v 300", "@assign n", "@length n v", "[n]", "@assign v abc", "@leftpadch v 256 *",
      "@copy v 250 9", "[v]"},
     "cccc-ccc-",
     {"[255]", "[***abc]"}},
};

// @addf stores @x itself, so w holds a@x and shows aY once @x has become Y. The cases that cut at
// 255 print a bare v, since brackets around a full value would push its end off the line. There 10
// + 247 = 257 characters lose the last two: dots with @addf, the digits 89 with @addb.
const std::vector<TemplateCase> kTextCases = {
    {"@copy from a 1-based index", {"@assign v abcdef", "@copy v 3 2", "[v]"}, "cc-", {"[cd]"}},
    {"@copy from index 0 counts as 1", {"@assign v abcdef", "@copy v 0 2", "[v]"}, "cc-", {"[ab]"}},
    {"@copy past the end is empty", {"@assign v abcdef", "@copy v 9 2", "[v]"}, "cc-", {"[]"}},
    {"@copy without a count takes none", {"@assign v abcdef", "@copy v 2", "[v]"}, "cc-", {"[]"}},
    {"@copy from a negative index counts as 1", {"@assign v abcdef", "@copy v -5 3", "[v]"}, "cc-", {"[abc]"}},
    {"@copy of a negative count takes none", {"@assign v abcdef", "@copy v 2 -1", "[v]"}, "cc-", {"[]"}},
    {"@copy of a huge count stops at the end", {"@assign v abcdef", "@copy v 4 2147483647", "[v]"}, "cc-", {"[def]"}},
    {"@addb and @addf are not expanded",
     {"@assign v abc", "@addb v [", "@addf v ]", "[v]", "@assign @x X", "@assign w a", "@addf w @x", "@assign @x Y",
      "[w]"},
     "ccc-cccc-",
     {"[[abc]]", "[aY]"}},
    {"@addf keeps the spaces after the second one", {"@assign v a", "@addf v  x", "[v]"}, "cc-", {"[a x]"}},
    {"@addf cuts at 255",
     {"@assign v " + kTen, "@addf v " + std::string(247, '.'), "v"},
     "cc-",
     {kTen + std::string(245, '.')}},
    {"@addb cuts at 255",
     {"@assign v " + kTen, "@addb v " + std::string(247, '.'), "v"},
     "cc-",
     {std::string(247, '.') + "01234567"}},
    {"@length measures its expanded text",
     {"@assign @name hello", "@assign n x", "@length n @name", "[n]", "@length n", "[n]"},
     "ccc-c-",
     {"[5]", "[0]"}},
};

// @scale v a b c gives a * c / b: 2 * 100 / 3 = 66.7 becomes 67, and a divisor of 0 gives the
// result of 1. @convsize takes the first unit whose text fits the width: 1,536b needs 6
// characters, so width 5 gives 1K. Sizes are cut, not rounded: 5000000 / 1024 = 4882.8 shows as
// 4,882K. With no width nothing fits and the last unit, G, stays. Both formatting commands
// overwrite v, hence the new @assign before each.
const std::vector<TemplateCase> kNumberCases = {
    {"@scale rounds halves away from zero",
     {"@assign v x", "@scale v 1 3 100", "[v]", "@scale v 2 3 100", "[v]", "@scale v -1 2 1", "[v]", "@scale v 5 0 2",
      "[v]", "@scale v 5 2 1", "[v]", "@scale v -5 2 1", "[v]", "@scale v 0 7 7", "[v]"},
     "cc-c-c-c-c-c-c-",
     {"[33]", "[67]", "[-1]", "[10]", "[3]", "[-3]", "[0]"}},
    {"@scale saturates",
     {"@assign v x", "@scale v 2147483647 1 2", "[v]", "@scale v -2147483647 1 2", "[v]"},
     "cc-c-",
     {"[2147483647]", "[-2147483648]"}},
    {"@numformat",
     {"@assign v 1234567", "@numformat v", "[v]", "@assign v -1234", "@numformat v", "[v]", "@assign v 123",
      "@numformat v", "[v]", "@assign v 12ab", "@numformat v", "[v]"},
     "cc-cc-cc-cc-",
     {"[1,234,567]", "[-1,234]", "[123]", "[0]"}},
    {"@numformat resolves the value", {"@assign @n 1000", "@assign v @n", "@numformat v", "[v]"}, "ccc-",
     {"[1,000]"}},
    {"@convsize forms",
     {"@assign v 1536", "@convsize v 6", "[v]", "@assign v 1536", "@convsize v 5", "[v]", "@assign v 5000000",
      "@convsize v 6", "[v]", "@assign v 5000000", "@convsize v 3", "[v]", "@assign v 5000000", "@convsize v",
      "[v]", "@assign v 1048575", "@convsize v 6", "[v]", "@assign v -5000", "@convsize v 3", "[v]"},
     "cc-cc-cc-cc-cc-cc-cc-",
     {"[1,536b]", "[1K]", "[4,882K]", "[4M]", "[0G]", "[1,023K]", "[-4K]"}},
};

// Commands on a missing variable are still consumed and do not create it. With @x as <@x>, each
// replacement puts one more < before the name, until 254 of them leave room for the @ alone and
// nothing matches any more. For targets changed while a command runs, the result goes to the entry
// that bears the name afterwards: a redefined x gets it, a destroyed x is not made again.
const std::vector<TemplateCase> kHazardCases = {
    {"every command on a missing variable does nothing",
     {"@pad v 5", "@padch v 5 *", "@leftpad v 5", "@leftpadch v 5 *", "@copy v 1 2", "@center v 5",
      "@centerch v 5 *", "@scale v 1 1 1", "@numformat v", "@convsize v 3", "@length v abc", "@addb v x",
      "@addf v x", "[v]"},
     "ccccccccccccc-",
     {"[v]"}},
    {"a variable naming itself ends", {"@assign @x @x", "@x"}, "c-", {"@x"}},
    {"two variables naming each other end", {"@assign @a @b", "@assign @b @a", "@a and @b"}, "cc-", {"@a and @a"}},
    {"a value holding its own name grows until the cut removes it",
     {"@assign @x <@x>", "@x"},
     "c-",
     {std::string(254, '<') + "@"}},
    {"the target redefined by an argument gets the result",
     {"@assign x abc", "@length x @assign x 5", "[x]"},
     "cc-",
     {"[0]"}},
    {"the target destroyed by its own value stays destroyed",
     {"@assign x @destroy x", "@pad x 5", "[x]"},
     "cc-",
     {"[x]"}},
    {"the target redefined by its own value gets the result",
     {"@assign x @assign x zz", "@pad x 4", "[x]"},
     "cc-",
     {"[    ]"}},
    {"the target destroyed by an argument is not stored",
     {"@assign x abc", "@length x @destroy x", "[x]"},
     "cc-",
     {"[x]"}},
    {"a value that runs a command on itself ends",
     {"@assign v @pad v 5", "@pad v 5", "[v]"},
     "cc-",
     {"[     ]"}},
};

// One expected result serves all three profiles, so the tables can hold only lines on which both
// search styles agree. A line where they differ needs a test of its own, like the one at the end.
void ExpectCooked(const std::vector<TemplateCase>& cases) {
  for (const TemplateCase& c : cases) {
    for (const Profile* profile : {&Profile::os2, &Profile::w32, &Profile::dpmi}) {
      SCOPED_TRACE(std::string(c.title) + " in profile " + std::string(profile->tag));
      const Cooked cooked = Cook(*profile, c.lines);
      EXPECT_EQ(cooked.consumed, c.consumed);
      EXPECT_EQ(cooked.output, c.output);
    }
  }
}

TEST(ExpandLineTest, Language) { ExpectCooked(kLanguageCases); }
TEST(ExpandLineTest, FieldCommands) { ExpectCooked(kFieldCases); }
TEST(ExpandLineTest, TextCommands) { ExpectCooked(kTextCases); }
TEST(ExpandLineTest, NumberCommands) { ExpectCooked(kNumberCases); }
TEST(ExpandLineTest, CyclesAndSelfModifyingTargets) { ExpectCooked(kHazardCases); }

// A variable whose value is its own name keeps every pass busy without
// changing the line; the line is final after the first such pass. The 1.1
// search finds the first occurrence again and again, so the second, in
// another case, is never reached.
TEST(ExpandLineTest, SelfNamedVariablesEndWithTheLineAsItStands) {
  // @x stands before @y in the table, so the @x that replaces @y arrives after the search for @x
  // in that pass.
  const std::vector<std::string> lines = {"@assign @x @x", "@assign @y @x", "@x and @X, @y"};
  EXPECT_EQ(Cook(Profile::os2, lines).output, std::vector<std::string>{"@x and @x, @x"});
  EXPECT_EQ(Cook(Profile::dpmi, lines).output, std::vector<std::string>{"@x and @x, @x"});
  // The repeated search uses up its 254 replacements on the first @x. @y has a search of its own
  // and is still replaced.
  EXPECT_EQ(Cook(Profile::w32, lines).output, std::vector<std::string>{"@x and @X, @x"});
}

}  // namespace
}  // namespace quorvex
