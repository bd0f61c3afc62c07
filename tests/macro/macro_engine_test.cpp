// The table of entries, the command hook, LineConsumed, and the variables
// defined before the first template line.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fido/address.h"
#include "fido/profile.h"
#include "macro/macro_engine.h"
#include "macro/program_variables.h"
#include "support/test_clock.h"

namespace quorvex {
namespace {

// The clock is a member, so it stands before a test body makes its engine, which reads it without
// being handed it.
class MacroEngineTest : public ::testing::Test {
 protected:

  // Entries are numbered from 1, so the loop runs up to and including EntryCount.
  std::vector<std::string> Names(const MacroEngine& engine) {
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= engine.EntryCount(); ++i) names.push_back(engine.EntryAt(i).Name().str());
    return names;
  }

  // 3 February 2001, 04:05:06.07; moves on by a hundredth per reading.
  testing::TestClock clock_{{2001, 2, 3, 4, 5, 6, 7}};
};

TEST_F(MacroEngineTest, StartsWithNothingTheCommandsAndTheClock) {
  MacroEngine engine(Profile::os2);
  // One reading serves all six time variables, so they cannot come from two different moments.
  EXPECT_EQ(clock_.reads(), 1);
  const std::vector<std::string> expected = {
      "@NOTHING", "@ASSIGN",   "@DESTROY", "@ADDB",      "@ADDF",      "@PAD",    "@PADCH",
      "@LEFTPAD", "@LEFTPADCH", "@COPY",   "@CENTERCH",  "@CENTER",    "@SCALE",  "@NUMFORMAT",
      "@CONVSIZE", "@LENGTH",  "@CURHOUR", "@CURMIN",    "@CURSEC",    "@CURDAY", "@CURMONTH",
      "@CURYEAR"};
  EXPECT_EQ(Names(engine), expected);
  // Entry 1 is @NOTHING and the clock variables begin at 17; the 15 commands lie between.
  for (std::size_t i = 2; i <= 16; ++i) {
    const MacroEntry& command = engine.EntryAt(i);
    EXPECT_TRUE(command.IsCommand()) << command.Name().str();
    EXPECT_EQ(command.Kind(), kCommandKind);
    EXPECT_NE(command.Handler(), nullptr);
  }
  EXPECT_EQ(engine.ExpandLine("@curhour:@curmin:@cursec @curday.@curmonth.@curyear").str(), "04:05:06 03.02.2001");
  const MacroEntry& nothing = engine.EntryAt(1);
  EXPECT_FALSE(nothing.IsCommand());
  EXPECT_EQ(nothing.Kind(), kTextVariableKind);
  EXPECT_TRUE(nothing.Value().empty());
}

TEST_F(MacroEngineTest, NamesAreNormalisedAndRedefinitionMovesToTheEnd) {
  MacroEngine engine(Profile::os2);
  const std::size_t initial = engine.EntryCount();
  engine.AddVariable(" x ", "1");
  engine.AddVariable("y", "2");
  engine.AddVariable("X", "3");
  // Three calls leave two entries, because "X" replaces " x ". The old entry goes and Y moves up
  // to its place.
  EXPECT_EQ(engine.EntryCount(), initial + 2);
  EXPECT_EQ(engine.EntryAt(initial + 1).Name().str(), "Y");
  EXPECT_EQ(engine.EntryAt(initial + 2).Name().str(), "X");
  // Comparing addresses shows that the lookup gives the table's own entry, not a copy.
  EXPECT_EQ(engine.FindEntry("x"), &engine.EntryAt(initial + 2));
  EXPECT_EQ(engine.FindEntry("  X")->Value().str(), "3");

  // CP866: 0xA0 is the lower case of 0x80.
  engine.AddVariable("\xA0", "small");
  engine.AddVariable("\x80", "capital");
  EXPECT_EQ(engine.EntryCount(), initial + 3);
  EXPECT_EQ(engine.FindEntry("\xA0")->Value().str(), "capital");
}

TEST_F(MacroEngineTest, CommandLinesKeepTheValueAsWritten) {
  MacroEngine engine(Profile::os2);
  // The name is the second word, but the value starts right behind the second space. With two
  // spaces in a row that is before the x, so the value is "x 5".
  engine.ExpandLine("@assign  x 5");
  EXPECT_EQ(engine.FindEntry("x")->Value().str(), "x 5");
  engine.ExpandLine("@assign @v @other text");
  EXPECT_EQ(engine.FindEntry("@V")->Value().str(), "@other text");

  // '@assign' alone makes an entry with an empty name, which matches nothing.
  engine.ExpandLine("@assign");
  ASSERT_NE(engine.FindEntry(""), nullptr);
  EXPECT_EQ(engine.ExpandLine("plain").str(), "plain");
}

TEST_F(MacroEngineTest, FindEntryOfKindAndRemoveEntry) {
  MacroEngine engine(Profile::os2);
  EXPECT_NE(engine.FindEntryOfKind("@pad", kCommandKind), nullptr);
  EXPECT_EQ(engine.FindEntryOfKind("@pad", kTextVariableKind), nullptr);
  EXPECT_EQ(engine.FindEntry("@missing"), nullptr);

  const std::size_t count = engine.EntryCount();
  engine.RemoveEntry("@missing");
  EXPECT_EQ(engine.EntryCount(), count);
  engine.RemoveEntry(" @Pad ");
  EXPECT_EQ(engine.EntryCount(), count - 1);
  EXPECT_EQ(engine.FindEntry("@pad"), nullptr);
}

TEST_F(MacroEngineTest, AVariableReplacesACommandOfTheSameName) {
  MacroEngine engine(Profile::os2);
  // Names are unique across kinds, so the command is gone and its line becomes plain text with the
  // value put in.
  engine.AddVariable("@pad", "padded");
  EXPECT_EQ(engine.FindEntry("@pad")->Kind(), kTextVariableKind);
  EXPECT_EQ(engine.ExpandLine("@pad v 5").str(), "padded v 5");
  EXPECT_FALSE(engine.LineConsumed());
}

TEST_F(MacroEngineTest, SetEntryValueKeepsThePlace) {
  MacroEngine engine(Profile::os2);
  engine.AddVariable("a", "1");
  engine.AddVariable("b", "2");
  // AddVariable would move a behind b; setting the value leaves it last but one.
  engine.SetEntryValue(engine.FindEntry("a"), "changed");
  engine.SetEntryValue(nullptr, "ignored");
  EXPECT_EQ(engine.EntryAt(engine.EntryCount() - 1).Name().str(), "A");
  EXPECT_EQ(engine.FindEntry("a")->Value().str(), "changed");
  // A value given as a view of the entry's own value.
  const MacroEntry* a = engine.FindEntry("a");
  // The new value lies inside the bytes being overwritten: "changed" from index 2 is "anged". The
  // copy must cope with that overlap.
  engine.SetEntryValue(a, a->Value().view().substr(2));
  EXPECT_EQ(a->Value().str(), "anged");
  // Here the value belongs to the entry that the redefinition removes, so it has to be taken over
  // before that entry goes.
  engine.AddVariable("a", engine.FindEntry("a")->Value());
  EXPECT_EQ(engine.FindEntry("a")->Value().str(), "anged");
}

// Shared by the tests that register RecordLine, so each clears it first; otherwise a line from an
// earlier test could pass for a new one.
std::string receivedLine;
void RecordLine(MacroEngine&, std::string_view line) { receivedLine = std::string(line); }

TEST_F(MacroEngineTest, HandlersGetTheLineWithoutLeadingSpaces) {
  MacroEngine engine(Profile::os2);
  engine.AddCommand("@hello", RecordLine);
  receivedLine.clear();
  EXPECT_EQ(engine.ExpandLine("   @HELLO  big\tworld  ").str(), "");
  EXPECT_TRUE(engine.LineConsumed());
  // The name matches in another case, yet the handler sees the line as written, with its tab,
  // double spaces and trailing spaces.
  EXPECT_EQ(receivedLine, "@HELLO  big\tworld  ");
}

TEST_F(MacroEngineTest, OtherKindsNeitherRunNorSubstitute) {
  MacroEngine engine(Profile::os2);
  // A variable of the command kind consumes its line and runs nothing.
  engine.AddVariable("@silent", "value", kCommandKind);
  EXPECT_EQ(engine.ExpandLine("@silent x").str(), "");
  EXPECT_TRUE(engine.LineConsumed());
  EXPECT_EQ(engine.ExpandLine("say @silent").str(), "say @silent");
  // A command of the variable kind is neither run nor substituted.
  receivedLine.clear();
  // Having a handler is not enough: the kind decides whether a line runs, and substitution needs a
  // variable as well as its kind.
  engine.AddCommand("@odd", RecordLine, kTextVariableKind);
  EXPECT_EQ(engine.ExpandLine("@odd x").str(), "@odd x");
  EXPECT_FALSE(engine.LineConsumed());
  EXPECT_TRUE(receivedLine.empty());
  engine.AddVariable("@three", "3", 3);
  EXPECT_EQ(engine.ExpandLine("@three").str(), "@three");
}

TEST_F(MacroEngineTest, ExpandTextKeepsTheEnclosingLineConsumed) {
  MacroEngine engine(Profile::os2);
  engine.ExpandLine("@assign a 1");
  ASSERT_TRUE(engine.LineConsumed());
  EXPECT_EQ(engine.ExpandText("a").str(), "1");
  EXPECT_TRUE(engine.LineConsumed());

  engine.ExpandLine("text");
  ASSERT_FALSE(engine.LineConsumed());
  // The inner command does run and defines b, but the flag still describes the outer line. A
  // handler that expands its arguments relies on this.
  EXPECT_EQ(engine.ExpandText("@assign b 2").str(), "");
  EXPECT_FALSE(engine.LineConsumed());
  EXPECT_EQ(engine.FindEntry("b")->Value().str(), "2");
}

TEST_F(MacroEngineTest, BaseGlobalVariables) {
  struct Case {
    const Profile* profile;
    FidoAddress from;
    const char* expected;
  };
  // A point of 0 is left out of the address, while point 7 shows as .7.
  for (const Case& c : {Case{&Profile::os2, {2, 5020, 52, 0}, "1.2 /os2 2:5020/52"},
                        Case{&Profile::w32, {2, 5020, 52, 7}, "1.1 /w32 2:5020/52.7"},
                        Case{&Profile::dpmi, {1, 2, 3, 0}, "1.2 /dpmi 1:2/3"}}) {
    MacroEngine engine(*c.profile);
    // Counting first keeps the checks free of how many entries a new engine holds.
    const std::size_t count = engine.EntryCount();
    DefineProgramVariables(engine, *c.profile, c.from);
    // This stops the test on a wrong count, since the lines below would ask for entries past the
    // end.
    ASSERT_EQ(engine.EntryCount(), count + 3);
    EXPECT_EQ(engine.EntryAt(count + 1).Name().str(), "@VERSION");
    EXPECT_EQ(engine.EntryAt(count + 2).Name().str(), "@OS");
    EXPECT_EQ(engine.EntryAt(count + 3).Name().str(), "@ORIGINADDRESS");
    EXPECT_EQ(engine.ExpandLine("@version @os @originaddress").str(), c.expected);
  }
}

}  // namespace
}  // namespace quorvex
