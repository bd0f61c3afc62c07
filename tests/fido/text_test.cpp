/*
 * Checks the text helpers: case mapping in CP866, trimming, word and field cutting, number
 * conversion, and copies to and from fixed buffers. Results are strings of at most 255 bytes, so
 * several tests pass 300 and expect the cut. Most tests are tables of input and expected output,
 * where a new rule needs only a new row. Malformed input never raises an error here: it gives an
 * empty text, a zero or, from ParseInt, a false result.
 */
#include "fido/text.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace quorvex {
namespace {

TEST(CaseMapping, Cp866LettersAndTheirNeighbours) {
  struct Case {
    unsigned char lower, upper;
  };
  // Both ends of every letter range: a-z, the two halves of the Russian
  // lower case (0xA0-0xAF, 0xE0-0xEF) and the pair 0xF1/0xF0.
  const Case letters[] = {{'a', 'A'}, {'z', 'Z'}, {0xA0, 0x80}, {0xAF, 0x8F},
                          {0xE0, 0x90}, {0xE5, 0x95}, {0xEF, 0x9F}, {0xF1, 0xF0}};
  // Each pair is checked in both directions, and a letter already in the wanted case has to stay
  // as it is.
  for (const Case& c : letters) {
    SCOPED_TRACE(static_cast<int>(c.lower));
    EXPECT_EQ(UpCaseChar(c.lower), c.upper);
    EXPECT_EQ(LoCaseChar(c.upper), c.lower);
    EXPECT_EQ(UpCaseChar(c.upper), c.upper);
    EXPECT_EQ(LoCaseChar(c.lower), c.lower);
  }
  // Codes just outside the ranges, and the box-drawing block between them.
  for (int c : {0x40, 0x5B, 0x60, 0x7B, 0x7F, 0xB0, 0xDF, 0xF2, 0xFF}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(UpCaseChar(static_cast<unsigned char>(c)), c);
    EXPECT_EQ(LoCaseChar(static_cast<unsigned char>(c)), c);
  }
}

TEST(CaseMapping, EveryUpperCaseLetterHasItsLowerCaseBack) {
  int letters = 0;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<unsigned char>(code);
    // A code that upper-casing leaves alone is an upper-case letter or no letter, and has nothing
    // to map back.
    if (UpCaseChar(c) == c) continue;
    ++letters;
    EXPECT_EQ(LoCaseChar(UpCaseChar(c)), c) << code;
  }
  // 26 Latin letters, two Russian halves of 16 and the single pair 0xF1/0xF0 make 59. The count
  // catches a letter that lost its mapping, which the loop would simply skip.
  EXPECT_EQ(letters, 26 + 32 + 1);
}

TEST(CaseMapping, AsciiFoldingLeavesNationalLetters) {
  EXPECT_EQ(LoCaseAscii('Q'), 'q');
  EXPECT_EQ(LoCaseAscii('q'), 'q');
  // LoCaseChar turns 0x80 into 0xA0; the ASCII version must not.
  EXPECT_EQ(LoCaseAscii(0x80), 0x80);
  EXPECT_EQ(LoCaseAscii(0xF0), 0xF0);
}

TEST(CaseMapping, WholeStrings) {
  // "Privet, Mir!" in CP866.
  const std::string mixed = "\x8F\xE0\xA8\xA2\xA5\xE2, \x8C\xA8\xE0!";
  // The two halves lie at different distances from their capitals: 0xA8 drops by 0x20 to 0x88,
  // while 0xE0 drops by 0x50 to 0x90.
  EXPECT_EQ(UpperCase(mixed).str(), "\x8F\x90\x88\x82\x85\x92, \x8C\x88\x90!");
  EXPECT_EQ(LowerCase(mixed).str(), "\xAF\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0!");
  ShortString inPlace("area.Name");
  UpperCaseInPlace(inPlace);
  EXPECT_EQ(inPlace, "AREA.NAME");
  EXPECT_EQ(UpperCase(std::string(300, 'x')).size(), 255u);
}

TEST(Trimming, SpacesOnly) {
  const struct {
    const char* input;
    const char* trimmed;
    const char* left;
  } cases[] = {
      {"  a b  ", "a b", "a b  "}, {"\ta\t", "\ta\t", "\ta\t"}, {"   ", "", ""}, {"", "", ""}, {"x", "x", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    ShortString s(c.input);
    // Trim changes its argument, while TrimLeft returns a new string and leaves the right side
    // alone.
    Trim(s);
    EXPECT_EQ(s.str(), c.trimmed);
    EXPECT_EQ(TrimLeft(c.input).str(), c.left);
  }
  // TrimBlanks also removes tabs at both ends, which Trim keeps; blanks between words stay in
  // both.
  EXPECT_EQ(TrimBlanks(" \t2:5020/52\t ").str(), "2:5020/52");
  EXPECT_EQ(TrimBlanks("a \t b").str(), "a \t b");
  EXPECT_EQ(TrimBlanks(" \t ").str(), "");
  EXPECT_EQ(FirstChar(""), '\0');
  EXPECT_EQ(FirstChar("*x"), '*');
}

TEST(Words, ExtractWordTable) {
  const CharSet addressDelims = MakeCharSet(".:/");
  // Words count from 1, and a run of delimiters counts as one. "2::/100" therefore has only two
  // words, and asking for the third gives an empty text, as do 0 and negative numbers.
  const struct {
    int n;
    const char* text;
    const CharSet* delims;
    const char* word;
  } cases[] = {
      {1, "  a  bc d", &kSpaceOnly, "a"},     {2, "  a  bc d", &kSpaceOnly, "bc"},
      {3, "  a  bc d", &kSpaceOnly, "d"},     {4, "  a  bc d", &kSpaceOnly, ""},
      {0, "  a  bc d", &kSpaceOnly, ""},      {-1, "a", &kSpaceOnly, ""},
      {1, "", &kSpaceOnly, ""},               {1, "    ", &kSpaceOnly, ""},
      {1, "2:50/100.7", &addressDelims, "2"}, {2, "2:50/100.7", &addressDelims, "50"},
      {3, "2:50/100.7", &addressDelims, "100"}, {4, "2:50/100.7", &addressDelims, "7"},
      {2, "a\tb c", &kSpaceOnly, "c"},         {3, "2::/100", &addressDelims, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.n));
    EXPECT_EQ(ExtractWord(c.n, c.text, *c.delims).str(), c.word);
  }
}

TEST(Words, DelimiterSetTakesEveryByteValue) {
  const CharSet highDelims = MakeCharSet("\xFF\x80");
  // The literal is split because a hex escape takes every hex digit that follows, and "\x80cd"
  // would swallow the c and the d. Both delimiters are negative where char is signed, so the set
  // has to be indexed by unsigned values.
  EXPECT_EQ(ExtractWord(2, "ab\xFF\x80" "cd\xFF", highDelims).str(), "cd");
  // The lengths are given explicitly, since a view made from the bare literal would end at the
  // NUL.
  EXPECT_EQ(ExtractWord(1, std::string_view("a\0b", 3), MakeCharSet(std::string_view("\0", 1))).str(), "a");
}

TEST(Words, WordTailCountsEverySpace) {
  // The number says how many single spaces to pass, not how many words: in "@assign  name value"
  // the two spaces in a row use up both, and the tail starts at "name".
  const struct {
    const char* text;
    int n;
    const char* tail;
  } cases[] = {
      {"@assign name value text", 2, "value text"},
      {"@assign  name value", 2, "name value"},
      {"@assign name", 2, ""},
      {"@assign name ", 2, ""},
      {"@addf v  x", 2, " x"},
      {"abc", 0, "abc"},
      {"", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WordTail(c.text, c.n).str(), c.tail);
  }
}

TEST(Words, CopyTextCutRules) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The index counts from 1, and a smaller one is taken as 1 without shortening the count, so {-5,
  // 3} gives "abc". With kMax as the count, adding it to the index would overflow 32 bits, so the
  // end has to be found another way.
  const struct {
    std::int32_t index, count;
    const char* copy;
  } cases[] = {
      {3, 2, "cd"}, {0, 2, "ab"},   {-5, 3, "abc"}, {kMin, 1, "a"}, {9, 2, ""},  {7, 1, ""},
      {6, 1, "f"},  {4, kMax, "def"}, {1, -1, ""},  {1, 0, ""},     {kMax, kMax, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + "," + std::to_string(c.count));
    EXPECT_EQ(CopyText("abcdef", c.index, c.count).str(), c.copy);
  }
  const std::string longText(300, 'x');
  EXPECT_EQ(CopyText(longText, 1, 300).size(), 255u);
  // Positions 280 to 300 hold 21 characters, fewer than the count asks for.
  EXPECT_EQ(CopyText(longText, 280, 300).size(), 21u);
}

TEST(Fields, FillButNeverShorten) {
  // Five fill characters are needed; when they do not divide evenly, the extra one goes to the
  // right.
  EXPECT_EQ(CenterCh("abc", '*', 8), "**abc***");
  EXPECT_EQ(CenterCh("abc", '*', 9), "***abc***");
  EXPECT_EQ(Center("abc", 10), "   abc    ");
  EXPECT_EQ(LeftPadCh("7", '0', 2), "07");
  EXPECT_EQ(LeftPad("42", 5), "   42");
  EXPECT_EQ(PadCh("ab", '-', 6), "ab----");
  EXPECT_EQ(Pad("abc", 10), "abc       ");
  // The three functions share one signature, so the same checks run over each through a pointer.
  for (auto field : {Pad, LeftPad, Center}) {
    EXPECT_EQ(field("abcdef", 3), "abcdef");
    EXPECT_EQ(field("abc", 3), "abc");
    EXPECT_EQ(field("", 0), "");
    EXPECT_EQ(field("", 255).size(), 255u);
    EXPECT_EQ(field("abc", 255).size(), 255u);
  }
  // A text of 300 is cut to 255 by the string type, not by the field width.
  EXPECT_EQ(PadCh(std::string(300, 'y'), '-', 255).size(), 255u);
}

TEST(Numbers, StrToIntTable) {
  // Leading spaces are skipped, but a trailing one spoils the number. A sign comes before the '$',
  // and nothing may stand between the sign and the digits. Hexadecimal covers all 32 bits, so
  // $FFFFFFFF is -1, while a decimal number has to fit the signed range. Leading zeros do not
  // count towards overflow: $00000000FF is 255.
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"42", 42},
      {" 42", 42},
      {"   +42", 42},
      {"42 ", 0},
      {"-17", -17},
      {"$1F", 31},
      {"$1f", 31},
      {"-$10", -16},
      {"", 0},
      {"   ", 0},
      {"x", 0},
      {"12x", 0},
      {"-", 0},
      {"+", 0},
      {"$", 0},
      {"$G", 0},
      {"- 5", 0},
      {"--5", 0},
      {"0x1F", 0},
      {"0042", 42},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"99999999999999999999", 0},
      {"$FFFFFFFF", -1},
      {"$80000000", std::numeric_limits<std::int32_t>::min()},
      {"$00000000FF", 255},
      {"$100000000", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToInt(c.text), c.value);
  }
}

// A 0 of StrToInt is either a number 0 or no number at all; ParseInt tells them apart.
TEST(Numbers, ParseIntSaysWhetherTheTextWasANumber) {
  for (const char* zero : {"0", " 0", "-0", "$0", "000"}) {
    // Starting from 1 proves that the 0 was stored by the call.
    std::int32_t value = 1;
    EXPECT_TRUE(ParseInt(zero, value)) << zero;
    EXPECT_EQ(value, 0) << zero;
  }
  for (const char* none : {"", " ", "0 ", "x", "2147483648", "$"}) {
    // A failed parse also stores 0, so the earlier value of the variable does not survive.
    std::int32_t value = 1;
    EXPECT_FALSE(ParseInt(none, value)) << none;
    EXPECT_EQ(value, 0) << none;
  }
  std::int32_t value = 0;
  EXPECT_TRUE(ParseInt(" -$10", value));
  EXPECT_EQ(value, -16);
}

// The text is read as a 32-bit number and then cut to 16 bits: 65535 is 0xFFFF and becomes -1, and
// 65536 has only zeros left. Text that is no number, such as "100 ", still gives 0.
TEST(Numbers, StrToInt16KeepsTheLowBits) {
  EXPECT_EQ(StrToInt16("65535"), -1);
  EXPECT_EQ(StrToInt16("65536"), 0);
  EXPECT_EQ(StrToInt16("32768"), -32768);
  EXPECT_EQ(StrToInt16("$FFFF"), -1);
  EXPECT_EQ(StrToInt16("-1"), -1);
  EXPECT_EQ(StrToInt16("100 "), 0);
}

TEST(Numbers, DecimalAndThousands) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-42), "-42");
  // The smallest value has no positive counterpart in 32 bits, so a conversion cannot simply
  // negate it first.
  EXPECT_EQ(IntToStr(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  const struct {
    std::int32_t n;
    const char* grouped;
  } cases[] = {
      {0, "0"},         {999, "999"},     {1000, "1,000"},       {-999, "-999"},
      {-1000, "-1,000"}, {123456, "123,456"}, {-123456, "-123,456"}, {1234567, "1,234,567"},
      {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatThousands(c.n).str(), c.grouped) << c.n;
  EXPECT_EQ(GroupThousands("1234567"), "1,234,567");
  // The sign is not counted as a digit, or a comma could land right behind it, as in "-,999".
  EXPECT_EQ(GroupThousands("-1234"), "-1,234");
  EXPECT_EQ(GroupThousands("123"), "123");
  EXPECT_EQ(GroupThousands(""), "");
  EXPECT_EQ(FormatThousands64(1099511627776LL), "1,099,511,627,776");
  EXPECT_EQ(FormatThousands64(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

TEST(Numbers, HexadecimalUpperCase) {
  // The width is fixed, four digits for a word and eight for a long, with zeros filled in on the
  // left.
  EXPECT_EQ(HexWord(10), "000A");
  EXPECT_EQ(HexWord(0xBEEF), "BEEF");
  EXPECT_EQ(HexLong(0xAB), "000000AB");
  EXPECT_EQ(HexLong(0xFFFFFFFC), "FFFFFFFC");
  EXPECT_EQ(HexLong(0x12345678), "12345678");
}

TEST(ZeroTerminated, RoundTripAndConcatenation) {
  char buffer[32];
  ToZString(buffer, sizeof buffer, "hello");
  EXPECT_EQ(ZStrLen(buffer, sizeof buffer), 5u);
  // The size passed is that of the whole buffer, not of the room left after the text.
  ZStrCat(buffer, sizeof buffer, ", world");
  EXPECT_EQ(FromZString(buffer, sizeof buffer), "hello, world");
  ToZString(buffer, sizeof buffer, "");
  EXPECT_EQ(ZStrLen(buffer, sizeof buffer), 0u);
  EXPECT_EQ(FromZString(buffer, sizeof buffer), "");
}

TEST(ZeroTerminated, WritesStayInsideTheirBuffer) {
  auto buffer = std::make_unique<char[]>(6);  // on the heap, so an overrun is caught
  // One of the six bytes is kept for the NUL, so five characters fit.
  ToZString(buffer.get(), 6, "abcdefgh");
  EXPECT_EQ(std::string(buffer.get()), "abcde");
  ToZString(buffer.get(), 6, "abc");
  // Three characters are there already, which leaves room for two more and the NUL.
  ZStrCat(buffer.get(), 6, "xyz");
  EXPECT_EQ(std::string(buffer.get()), "abcxy");
  // The buffer is full now, so appending must change nothing.
  ZStrCat(buffer.get(), 6, "more");
  EXPECT_EQ(std::string(buffer.get()), "abcxy");
}

TEST(ZeroTerminated, FromZStringStaysInsideItsBuffer) {
  std::string longText(300, 'z');  // the string's own NUL follows
  // Here the cut comes from the 255-byte string, not from the buffer, which is longer.
  EXPECT_EQ(FromZString(longText.c_str(), longText.size() + 1), std::string(255, 'z'));
  // An unterminated field of exactly its capacity, on the heap so a read
  // past its end is caught by the address sanitizer.
  auto field = std::make_unique<char[]>(8);
  for (int i = 0; i < 8; ++i) field[i] = static_cast<char>('a' + i);
  EXPECT_EQ(FromZString(field.get(), 8), "abcdefgh");
  // The capacity ends the text even where no NUL has been met; with 0 not a single byte may be
  // read.
  EXPECT_EQ(FromZString(field.get(), 3), "abc");
  EXPECT_EQ(FromZString(field.get(), 0), "");
  // With a NUL inside the field, the text stops there although the capacity reaches further.
  field[2] = '\0';
  EXPECT_EQ(FromZString(field.get(), 8), "ab");
}

TEST(PathHelpers, AddBackslashAppendsThisPlatformsSeparator) {
  // An empty path stays empty, since a lone "/" would mean the root directory. A backslash at the
  // end already counts as a separator, so none is added.
  const struct {
    const char* path;
    const char* result;
  } cases[] = {
      {"", ""}, {"C:\\OUT", "C:\\OUT/"}, {"C:\\OUT\\", "C:\\OUT\\"}, {"out/", "out/"}, {"out", "out/"}, {"/", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddBackslash(c.path).str(), c.result) << c.path;
}

}  // namespace
}  // namespace quorvex
