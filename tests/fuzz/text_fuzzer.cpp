// Address parsing and the text helpers on the input as a string. The first
// byte picks the word number, the second the delimiters; the rest is the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fido/address.h"
#include "fido/text.h"
#include "fuzz_support.h"

namespace quorvex::fuzzing {
namespace {

// A selector of 0 to 6 picks a set from the table, and a larger one becomes the only delimiter
// itself: 1 gives ".:/", 0x2C gives just the comma.
CharSet DelimitersOf(std::uint8_t selector) {
  static const std::string_view kSets[] = {" ", ".:/", "./", ".", "/", ":", ", "};
  constexpr std::size_t kCount = sizeof kSets / sizeof kSets[0];
  if (selector < kCount) return MakeCharSet(kSets[selector]);
  return MakeCharSet(std::string_view(reinterpret_cast<const char*>(&selector), 1));
}

std::string WithoutCommas(std::string_view text) {
  std::string result(text);
  result.erase(std::remove(result.begin(), result.end(), ','), result.end());
  return result;
}

// Parsing must fail for empty text alone. The later checks run even then, on whatever address
// holds, since they test formatting and merging rather than the text.
void CheckAddress(std::string_view text) {
  FidoAddress address{2, 5020, 1, 0};
  QUORVEX_FUZZ_CHECK(ParseAddress(text, address) == !text.empty());
  FidoAddress again;
  ParseAddress(FormatAddressFull(address), again);
  QUORVEX_FUZZ_CHECK(again == address && CompareAddress(again, address) == 0);
  // The short form is parsed into a fresh address, so a part it leaves out must still come back
  // equal.
  FidoAddress shortForm;
  ParseAddress(FormatAddress(address), shortForm);
  QUORVEX_FUZZ_CHECK(shortForm == address);
  FidoAddress merged;
  MergeAddress(kPartZone | kPartNet | kPartNode | kPartPoint, address, merged);
  QUORVEX_FUZZ_CHECK(merged == address);
}

// The round trips start from the parsed number, not from the text, so malformed or overlong digits
// need no case of their own.
void CheckNumbers(std::string_view text) {
  const std::int32_t number = StrToInt(text);
  QUORVEX_FUZZ_CHECK(StrToInt(IntToStr(number)) == number);
  QUORVEX_FUZZ_CHECK(WithoutCommas(FormatThousands(number)) == IntToStr(number).view());
  // The result is dropped; the call only has to survive the text.
  StrToInt16(text);
  // Grouping only ever adds or drops separators, unless the result is cut.
  if (text.size() <= 180) QUORVEX_FUZZ_CHECK(WithoutCommas(GroupThousands(text)) == WithoutCommas(text));
}

void CheckWords(int n, std::string_view text, const CharSet& delimiters) {
  const ShortString word = ExtractWord(n, text, delimiters);
  QUORVEX_FUZZ_CHECK(word.empty() || text.find(word.view()) != std::string_view::npos);
  for (std::size_t i = 0; i < word.size(); ++i) QUORVEX_FUZZ_CHECK(!delimiters.test(word.at(i)));
  const ShortString tail = WordTail(text, n);
  QUORVEX_FUZZ_CHECK(tail.empty() || text.find(tail.view()) != std::string_view::npos);
  const ShortString copied = CopyText(text, n, n * 7);
  // The negative count is raised to 0 before the cast; cast directly, -21 would become a huge
  // limit and the check could not fail.
  QUORVEX_FUZZ_CHECK(copied.size() <= static_cast<std::size_t>(std::max(n * 7, 0)));
}

void CheckFields(std::uint8_t width, std::string_view text) {
  // Padding never cuts to the width: 3 characters at width 10 give 10, 12 give 12, and only
  // ShortString::kMax shortens the result.
  const std::size_t expected = std::min<std::size_t>(std::max<std::size_t>(text.size(), width), ShortString::kMax);
  QUORVEX_FUZZ_CHECK(Pad(text, width).size() == expected);
  QUORVEX_FUZZ_CHECK(LeftPad(text, width).size() == expected);
  QUORVEX_FUZZ_CHECK(Center(text, width).size() == expected);
  ShortString trimmed(text);
  Trim(trimmed);
  QUORVEX_FUZZ_CHECK(trimmed.empty() || (trimmed[0] != ' ' && trimmed.back() != ' '));
  QUORVEX_FUZZ_CHECK(UpperCase(LowerCase(text)) == UpperCase(text));
}

void CheckText(std::string_view input) {
  if (input.size() < 2) return;
  const std::uint8_t selector = static_cast<std::uint8_t>(input[0]);
  // The byte is read as signed, so n runs from -7 to 7 and covers zero and negative word numbers:
  // 0xFD gives -3 here, yet a width of 253 in CheckFields.
  const int n = static_cast<std::int8_t>(selector) % 8;
  const CharSet delimiters = DelimitersOf(static_cast<std::uint8_t>(input[1]));
  const std::string_view text = input.substr(2);
  CheckAddress(text);
  CheckNumbers(text);
  CheckWords(n, text, delimiters);
  CheckFields(selector, text);
}

}  // namespace
}  // namespace quorvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvex::fuzzing::CheckText(quorvex::fuzzing::AsText(data, size));
  return 0;
}
