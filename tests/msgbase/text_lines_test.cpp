// The line operations on the text of an open message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_message.h"

namespace quorvex::testing {
namespace {

using namespace std::string_literals;

struct ReadCase {
  const char* name;
  std::string text;
  std::uint16_t max;
  std::vector<std::string> lines;
};

// EndOfText is asked before each read, so an empty text gives no line and a final CR no extra
// empty one. The buffer has room for max characters and the NUL, and starts full of x so that the
// terminator has to come from ReadLineZ.
std::vector<std::string> ReadAllLines(MessageBase& base, std::uint16_t max) {
  std::vector<std::string> lines;
  std::vector<char> buffer(max + 1u, 'x');
  base.SetTextPos(0);
  while (!base.EndOfText()) {
    base.ReadLineZ(buffer.data(), max);
    lines.emplace_back(buffer.data());
  }
  return lines;
}

TEST(ReadLine, SplitsTheTextAtEveryLineEnd) {
  const std::string longLine(300, 'a');
  const std::string blockLine(1023, 'b');  // its CR ends the first block, the LF opens the next
  // In the case of empty lines the first CR ends one, CR LF ends a second, and the last CR ends a.
  // A line longer than max loses its tail instead of spilling into the next read: abcdefgh at max
  // 5 gives abcde, and fgh is skipped.
  const std::vector<ReadCase> cases = {
      {"CR LF taken whole", "abc\r\ndef", 255, {"abc", "def"}},
      {"bare LF is text", "a\nb\r", 255, {"a\nb"}},
      {"NUL ends a line", "a\0b"s, 255, {"a", "b"}},
      {"LF after NUL belongs to it", "a\0\nb"s, 255, {"a", "b"}},
      {"empty lines", "\r\r\na\r", 255, {"", "", "a"}},
      {"empty text", "", 255, {}},
      {"over-long line cut but consumed", longLine + "\rnext", 255, {longLine.substr(0, 255), "next"}},
      {"cut at max", "abcdefgh\rxy", 5, {"abcde", "xy"}},
      {"line end on a block boundary", blockLine + "\r\nx", 2000, {blockLine, "x"}},
      {"line over several blocks", std::string(3000, 'c') + "\ry", 4000, {std::string(3000, 'c'), "y"}},
  };
  for (const ReadCase& c : cases) {
    MemoryMessage fixture(c.text);
    EXPECT_EQ(ReadAllLines(fixture, c.max), c.lines) << c.name;
  }
}

TEST(ReadLine, LeavesEndOfTextAfterAnUnterminatedLastLine) {
  MemoryMessage fixture("abc\r\ndef");
  MessageBase& base = fixture;
  EXPECT_EQ(base.ReadLine(), "abc");
  EXPECT_FALSE(base.EndOfText());
  EXPECT_EQ(base.ReadLine(), "def");
  EXPECT_TRUE(base.EndOfText());
  EXPECT_EQ(base.ReadLine(), "");
}

TEST(ReadLine, PositionOutsideTheTextReadsNothingAndEndsTheText) {
  MemoryMessage fixture("abc\r");
  MessageBase& base = fixture;
  // The text has 4 bytes, so positions 0 to 3 can be read; 4 is already its end, and a negative
  // position counts as the end too, not as the start.
  for (std::int32_t position : {-5, 4, 100}) {
    base.SetTextPos(position);
    EXPECT_TRUE(base.EndOfText()) << position;
    EXPECT_EQ(base.ReadLine(), "") << position;
  }
}

TEST(FindLine, FindsTheFirstLineLongerThanThePrefix) {
  // The first line equals the prefix with nothing behind it, and the second differs in letter
  // case; both are passed over, so the third is the one found.
  MemoryMessage fixture("\x01MSGID:\r\x01msgid: 1:1/1 1\r\x01MSGID: 2:5/1 2\rnext\r");
  MessageBase& base = fixture;
  ShortString line;
  ASSERT_TRUE(base.FindLine("\x01MSGID:", line));
  EXPECT_EQ(line, "\x01MSGID: 2:5/1 2");
  EXPECT_EQ(base.ReadLine(), "next");  // the position is just after the line found
  EXPECT_FALSE(base.FindLine("\x01INTL", line));
  // The line is no longer than the prefix, so it does not count here, while ReplaceLine does
  // accept a line equal to its prefix.
  EXPECT_FALSE(base.FindLine("next", line));
}

struct RewriteCase {
  const char* name;
  std::string text;
  std::string prefix;
  std::string expected;
};

TEST(ReplaceLine, ReplacesEveryMatchOrPutsTheLineFirst) {
  const std::string kNew = "\x01MSGID: 2:5/1 0000beef";
  const std::string longBody(20000, 'x');
  // Without a match the new line and a CR go in front and the rest keeps its bytes; with one the
  // text is rebuilt, each line ending in a single CR, even a last line that had none. In the final
  // case a lone CR would take the text's own LF as its pair, so CR LF is written and that LF stays
  // content.
  const std::vector<RewriteCase> cases = {
      {"no match keeps the rest to the byte", "a\r\nb\nc", "\x01MSGID:", kNew + "\ra\r\nb\nc"},
      {"empty text", "", "\x01MSGID:", kNew + "\r"},
      {"two matches give two copies", "\x01MSGID: 1\rbody\r\x01MSGID: 2\r", "\x01MSGID:",
       kNew + "\rbody\r" + kNew + "\r"},
      {"a match normalises the whole text", "\x01MSGID: 1\r\nbody\0tail"s, "\x01MSGID:",
       kNew + "\rbody\rtail\r"},
      {"a line equal to the prefix matches", "\x01MSGID:\rx", "\x01MSGID:", kNew + "\rx\r"},
      {"case counts", "\x01msgid: 1\r", "\x01MSGID:", kNew + "\r\x01msgid: 1\r"},
      {"long lines are kept whole", "\x01MSGID: 1\r" + longBody, "\x01MSGID:", kNew + "\r" + longBody + "\r"},
      {"a text that starts with an LF keeps it as its own", "\nb", "\x01MSGID:", kNew + "\r\n\nb"},
  };
  for (const RewriteCase& c : cases) {
    MemoryMessage fixture(c.text);
    fixture.ReplaceLine(c.prefix, kNew);
    EXPECT_EQ(fixture.Text(), c.expected) << c.name;
    EXPECT_TRUE(fixture.EndOfText()) << c.name;
  }
}

TEST(DeleteLines, RemovesEveryMatchAndAlwaysNormalises) {
  // Unlike ReplaceLine, the text is rebuilt even when nothing matches. In the last case the CR LF
  // after a has to stay, or the CR would swallow the LF that begins the next line.
  const std::vector<RewriteCase> cases = {
      {"no match still normalises", "a\r\nb", "\x01" "FMPT", "a\rb\r"},
      {"every match goes", "\x01" "FMPT 3\rbody\r\n\x01" "FMPT 4", "\x01" "FMPT", "body\r"},
      {"an empty prefix matches every line", "a\rb\r", "", ""},
      {"NUL and CR LF become CR", "a\0b\r\nc"s, "\x01", "a\rb\rc\r"},
      {"empty text stays empty", "", "\x01", ""},
      {"a line that starts with an LF keeps it as its own", "a\r\n\nb", "\x01", "a\r\n\nb\r"},
  };
  for (const RewriteCase& c : cases) {
    MemoryMessage fixture(c.text);
    fixture.DeleteLines(c.prefix);
    EXPECT_EQ(fixture.Text(), c.expected) << c.name;
  }
}

TEST(WriteLine, WritesTheTextAndOneCrAtThePosition) {
  MemoryMessage fixture("abcdef");
  MessageBase& base = fixture;
  // Writing overwrites and does not insert: XY and its CR take the place of abc at position 0. The
  // later write at the end of the text makes it grow.
  base.WriteLine("XY");
  EXPECT_EQ(fixture.Text(), "XY\rdef");
  base.SetTextPos(base.GetTextSize());
  base.WriteLineZ("end");
  EXPECT_EQ(fixture.Text(), "XY\rdefend\r");
}

TEST(TextStream, PassThroughsActOnTheText) {
  MemoryMessage fixture("0123456789");
  MessageBase& base = fixture;
  EXPECT_EQ(base.GetTextSize(), 10);
  char buffer[4] = {};
  base.SetTextPos(2);
  EXPECT_EQ(base.ReadText(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "234");
  EXPECT_EQ(base.GetTextPos(), 5);
  // Reading three bytes from 2 moved the position to 5, so ab replaces 56 and leaves it at 7,
  // where TruncateText drops 789.
  base.WriteText("ab", 2);
  base.TruncateText();
  EXPECT_EQ(fixture.Text(), "01234ab");
}

TEST(TextStream, OperationsWithoutAnOpenMessageDoNothing) {
  MemoryMessage base;
  EXPECT_EQ(base.TextStream(), nullptr);
  EXPECT_TRUE(base.EndOfText());
  EXPECT_EQ(base.ReadLine(), "");
  ShortString line;
  EXPECT_FALSE(base.FindLine("\x01", line));
  base.ReplaceLine("\x01MSGID:", "x");
  base.WriteLine("x");
  EXPECT_EQ(base.GetTextSize(), 0);
  FidoAddress origin, destination;
  base.GetAddresses(origin, destination);
  EXPECT_EQ(origin, FidoAddress{});
}

}  // namespace
}  // namespace quorvex::testing
