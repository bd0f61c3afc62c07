#include "msgbase/msg/msg_date.h"

#include <algorithm>
#include <cstdint>

#include "fido/text.h"

namespace quorvex {

namespace {

const CharSet kColon = MakeCharSet(":");
const CharSet kSpaceOrColon = MakeCharSet(" :");

// The record keeps 16-bit numbers; a damaged field is cut to them early.
std::uint16_t NumberWord(int n, std::string_view text, const CharSet& delims) {
  return static_cast<std::uint16_t>(StrToInt(ExtractWord(n, text, delims)));
}

// Character n, counted from 1; NUL past the end.
char CharAt(std::string_view text, std::size_t n) { return n <= text.size() ? text[n - 1] : '\0'; }

std::string_view Behind(std::string_view text, std::size_t count) {
  return text.substr(std::min(count, text.size()));
}

// 'DD Mon YY' in the first three words.
void ReadNamedDate(std::string_view text, TimeStamp& date) {
  date.day = NumberWord(1, text, kSpaceOnly);
  date.month = static_cast<std::uint16_t>(MonthFromName(ExtractWord(2, text, kSpaceOnly)));
  date.year = NumberWord(3, text, kSpaceOnly);
}

// 'HH:MM:SS', or 'HH:MM' without seconds.
void ReadClock(std::string_view text, bool withSeconds, TimeStamp& date) {
  date.hour = NumberWord(1, text, kColon);
  date.minute = NumberWord(2, text, kColon);
  date.second = withSeconds ? NumberWord(3, text, kSpaceOrColon) : 0;
}

// 'DD-MM-YY HH:MM:SS' with every "-" and ":" read as a space.
void ReadNumericDate(std::string_view text, TimeStamp& date) {
  ShortString words(text);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == '-' || words[i] == ':') words.Set(i, ' ');
  }
  date.day = NumberWord(1, words, kSpaceOnly);
  date.month = NumberWord(2, words, kSpaceOnly);
  date.year = NumberWord(3, words, kSpaceOnly);
  date.hour = NumberWord(4, words, kSpaceOnly);
  date.minute = NumberWord(5, words, kSpaceOnly);
  date.second = NumberWord(6, words, kSpaceOnly);
}

}  // namespace

TimeStamp ParseMsgDate(std::string_view text) {
  TimeStamp date;
  if (CharAt(text, 3) == ' ') {
    ReadNamedDate(text, date);
    // Two spaces before the time in FTS-0001, one in the variant.
    ReadClock(Behind(text, CharAt(text, 11) == ' ' ? 11 : 10), true, date);
  } else if (CharAt(text, 4) == ' ') {
    const std::string_view withoutWeekday = Behind(text, 4);
    ReadNamedDate(withoutWeekday, date);
    ReadClock(Behind(withoutWeekday, 10), false, date);
  } else if (CharAt(text, 3) == '-') {
    ReadNumericDate(text, date);
  }
  date.year = static_cast<std::uint16_t>(FourDigitYear(date.year));
  return date;
}

}  // namespace quorvex
