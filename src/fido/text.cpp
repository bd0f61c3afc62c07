/*
 * Converts, trims, pads and splits text, parses and prints numbers, and handles NUL-terminated
 * buffers of a fixed capacity. Most functions take a view and return a new ShortString, so their
 * results are cut at 255 bytes without notice. The number printers share Decimal and
 * GroupThousands, the parsers go through ParseInt, and the buffer functions rest on ZStrLen, which
 * never looks beyond the capacity.
 */
#include "fido/text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "platform/ascii_case.h"
#include "platform/separators.h"

namespace quorvex {

namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

template <typename Integer>
ShortString Decimal(Integer n) {
  // The longest 64-bit number takes 20 characters with its sign. to_chars writes no NUL, so the
  // length comes from the end pointer.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return ShortString(digits, static_cast<std::size_t>(end - digits));
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hexadecimal digits of up to 32 bits; false when empty, not all digits or wider.
bool ParseHex(std::string_view digits, std::uint32_t& value) {
  if (digits.empty()) return false;
  std::uint64_t accumulated = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return false;
    accumulated = accumulated * 16 + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so the 64-bit sum cannot overflow however long the input is;
    // leading zeros do no harm.
    if (accumulated > 0xFFFFFFFFu) return false;
  }
  value = static_cast<std::uint32_t>(accumulated);
  return true;
}

// Decimal digits whose value, with the sign, fits the signed 32-bit range.
bool ParseDecimal(std::string_view digits, bool negative, std::uint32_t& magnitude) {
  if (digits.empty()) return false;
  // The negative side reaches one further: 2147483648 is accepted only after a minus sign.
  const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
  std::uint64_t accumulated = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    accumulated = accumulated * 10 + static_cast<std::uint64_t>(c - '0');
    if (accumulated > limit) return false;
  }
  magnitude = static_cast<std::uint32_t>(accumulated);
  return true;
}

}  // namespace

// Upper case in CP866, where the lower-case Cyrillic letters lie in two separate blocks: 0xA0 to
// 0xAF moves down by 0x20 and 0xE0 to 0xEF by 0x50, so 0xE0 becomes 0x90. LoCaseChar is the exact
// reverse, and the two must be changed together.
unsigned char UpCaseChar(unsigned char c) {
  if (InRange(c, 'a', 'z') || InRange(c, 0xA0, 0xAF)) return static_cast<unsigned char>(c - 0x20);
  if (InRange(c, 0xE0, 0xEF)) return static_cast<unsigned char>(c - 0x50);
  if (c == 0xF1) return 0xF0;
  return c;
}

unsigned char LoCaseChar(unsigned char c) {
  if (InRange(c, 'A', 'Z') || InRange(c, 0x80, 0x8F)) return static_cast<unsigned char>(c + 0x20);
  if (InRange(c, 0x90, 0x9F)) return static_cast<unsigned char>(c + 0x50);
  if (c == 0xF0) return 0xF1;
  return c;
}

unsigned char LoCaseAscii(unsigned char c) {
  return static_cast<unsigned char>(platform::LowerAscii(static_cast<char>(c)));
}

void UpperCaseInPlace(ShortString& s) {
  for (std::size_t i = 0; i < s.size(); ++i) s.Set(i, static_cast<char>(UpCaseChar(s.at(i))));
}

ShortString UpperCase(std::string_view s) {
  ShortString result(s);
  UpperCaseInPlace(result);
  return result;
}

ShortString LowerCase(std::string_view s) {
  ShortString result(s);
  for (std::size_t i = 0; i < result.size(); ++i) result.Set(i, static_cast<char>(LoCaseChar(result.at(i))));
  return result;
}

void Trim(ShortString& s) {
  const std::size_t first = s.view().find_first_not_of(' ');
  if (first == std::string_view::npos) {
    s.clear();
    return;
  }
  const std::size_t last = s.view().find_last_not_of(' ');
  // The end is cut first because both positions were measured in the untrimmed text. For two
  // blanks, "ab" and one blank, first is 2 and last is 3: Truncate(4) drops the tail, then
  // Erase(0, 2) the front.
  s.Truncate(last + 1);
  s.Erase(0, first);
}

ShortString TrimLeft(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? ShortString() : ShortString(s.substr(first));
}

ShortString TrimBlanks(std::string_view s) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return ShortString();
  return ShortString(s.substr(first, s.find_last_not_of(kBlanks) + 1 - first));
}

char FirstChar(std::string_view s) { return s.empty() ? '\0' : s.front(); }

CharSet MakeCharSet(std::string_view members) {
  CharSet set;
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  for (char c : members) set.set(static_cast<unsigned char>(c));
  return set;
}

// Words count from 1, and a run of delimiters separates like a single one, so no word is ever
// empty. An n below 1, or beyond the last word, gives an empty string.
ShortString ExtractWord(int n, std::string_view s, const CharSet& delims) {
  const auto isDelimiter = [&delims](char c) { return delims.test(static_cast<unsigned char>(c)); };
  int word = 0;
  std::size_t i = 0;
  while (n > 0) {
    while (i < s.size() && isDelimiter(s[i])) ++i;
    if (i == s.size()) break;
    const std::size_t start = i;
    while (i < s.size() && !isDelimiter(s[i])) ++i;
    if (++word == n) return ShortString(s.substr(start, i - start));
  }
  return ShortString();
}

// The text behind the nth space. Unlike in ExtractWord every space counts: with n = 1, "a", two
// spaces and "b" give a blank and "b". Too few spaces give an empty string, and n = 0 the whole
// text.
ShortString WordTail(std::string_view s, int n) {
  int spaces = 0;
  std::size_t i = 0;
  for (; i < s.size() && spaces < n; ++i) {
    if (s[i] == ' ') ++spaces;
  }
  return spaces < n ? ShortString() : ShortString(s.substr(i));
}

ShortString CopyText(std::string_view s, std::int32_t index, std::int32_t count) {
  // The index is 1-based, and anything below 1 counts as 1 without shortening count: index 0 and
  // count 2 on "abcdef" give "ab".
  const std::size_t start = static_cast<std::size_t>(std::max<std::int32_t>(index, 1) - 1);
  if (count <= 0 || start >= s.size()) return ShortString();
  return ShortString(s.substr(start, static_cast<std::size_t>(count)));
}

// A text already as wide as asked is not cut to the width; the same holds for LeftPadCh and
// CenterCh.
ShortString PadCh(std::string_view s, char c, std::uint8_t width) {
  ShortString result(s);
  if (s.size() < width) result += ShortString(width - s.size(), c);
  return result;
}

ShortString Pad(std::string_view s, std::uint8_t width) { return PadCh(s, ' ', width); }

ShortString LeftPadCh(std::string_view s, char c, std::uint8_t width) {
  if (s.size() >= width) return ShortString(s);
  return ShortString(width - s.size(), c) + s;
}

ShortString LeftPad(std::string_view s, std::uint8_t width) { return LeftPadCh(s, ' ', width); }

ShortString CenterCh(std::string_view s, char c, std::uint8_t width) {
  if (s.size() >= width) return ShortString(s);
  const std::size_t fill = width - s.size();
  // An odd remainder goes to the right: "ab" centred in 5 gets one fill character before it and
  // two behind.
  return ShortString(fill / 2, c) + s + ShortString(fill - fill / 2, c);
}

ShortString Center(std::string_view s, std::uint8_t width) { return CenterCh(s, ' ', width); }

ShortString IntToStr(std::int32_t n) { return Decimal(n); }

// Takes leading blanks, one optional sign, then decimal digits or hexadecimal ones after a '$'.
// Anything behind the digits, even a blank, makes it fail, and value is then 0, which StrToInt
// relies on.
bool ParseInt(std::string_view s, std::int32_t& value) {
  value = 0;
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  const bool negative = s[i] == '-';
  if (s[i] == '-' || s[i] == '+') ++i;
  std::uint32_t magnitude = 0;
  const std::string_view rest = s.substr(i);
  const bool valid = !rest.empty() && rest.front() == '$' ? ParseHex(rest.substr(1), magnitude)
                                                          : ParseDecimal(rest, negative, magnitude);
  if (!valid) return false;
  // Negating as unsigned also covers the lowest number, whose magnitude has no positive signed
  // form. Hexadecimal may use all 32 bits, so "$FFFFFFFF" gives -1.
  value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
  return true;
}

std::int32_t StrToInt(std::string_view s) {
  std::int32_t value = 0;
  ParseInt(s, value);
  return value;
}

// Keeps the low 16 bits of the parsed number: "40000" gives -25536.
std::int16_t StrToInt16(std::string_view s) { return static_cast<std::int16_t>(StrToInt(s)); }

ShortString GroupThousands(std::string_view digits) {
  std::string grouped;  // built from the right, so reversed
  grouped.reserve(digits.size() + digits.size() / 3);
  for (std::size_t taken = 1; taken <= digits.size(); ++taken) {
    grouped.push_back(digits[digits.size() - taken]);
    // A comma follows every third digit even when no digit is left, so "123456" becomes ",123,456"
    // and "-123" becomes "-,123" after the reversal. The sign is therefore set aside below, the
    // leading comma removed and the sign put back.
    if (taken % 3 == 0) grouped.push_back(',');
  }
  std::reverse(grouped.begin(), grouped.end());
  std::string_view rest(grouped);
  const bool negative = rest.starts_with('-');
  if (negative) rest.remove_prefix(1);
  while (rest.starts_with(',')) rest.remove_prefix(1);
  ShortString result(negative ? "-" : "");
  return result + rest;
}

ShortString FormatThousands(std::int32_t n) { return GroupThousands(Decimal(n)); }

ShortString FormatThousands64(std::int64_t n) { return GroupThousands(Decimal(n)); }

ShortString HexWord(std::uint16_t w) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  ShortString result;
  for (int shift = 12; shift >= 0; shift -= 4) result += kDigits[(w >> shift) & 0xF];
  return result;
}

ShortString HexLong(std::uint32_t n) {
  return HexWord(static_cast<std::uint16_t>(n >> 16)) + HexWord(static_cast<std::uint16_t>(n & 0xFFFF));
}

// The length up to the first NUL, or the whole capacity when there is none; ZStrCat takes that
// second answer as a full buffer.
std::size_t ZStrLen(const char* buffer, std::size_t capacity) {
  const void* terminator = capacity ? std::memchr(buffer, '\0', capacity) : nullptr;
  return terminator ? static_cast<std::size_t>(static_cast<const char*>(terminator) - buffer) : capacity;
}

void ToZString(char* buffer, std::size_t capacity, std::string_view s) {
  if (capacity == 0) return;
  // One byte is kept for the NUL, so longer text is cut; bytes behind the NUL keep their old
  // contents.
  const std::size_t length = std::min(s.size(), capacity - 1);
  if (length) std::memcpy(buffer, s.data(), length);
  buffer[length] = '\0';
}

ShortString FromZString(const char* buffer, std::size_t capacity) {
  return ShortString(std::string_view(buffer, ZStrLen(buffer, capacity)));
}

void ZStrCat(char* buffer, std::size_t capacity, const char* source) {
  const std::size_t used = ZStrLen(buffer, capacity);
  // The new text starts on the old NUL. With capacity 8 and "abc" stored, 5 bytes remain, so at
  // most 4 characters are added. A buffer without a NUL stays as it is.
  if (used < capacity) ToZString(buffer + used, capacity - used, source);
}

bool EndsInSeparator(std::string_view path) { return !path.empty() && platform::IsSeparator(path.back()); }

// Appends '/' unless a separator already ends the path. An empty path stays empty, since a lone
// '/' would name the root directory.
ShortString AddBackslash(std::string_view path) {
  ShortString result(path);
  if (!path.empty() && !EndsInSeparator(path)) result += '/';
  return result;
}

}  // namespace quorvex
