#include "fido/dates.h"

#include <cstdio>

#include "fido/text.h"
#include "platform/environment.h"

namespace quorvex {

namespace {

constexpr std::int32_t kUnixEpochJulianDay = 2440588;
constexpr std::int32_t kSecondsPerDay = 86400;

// Month names as written, and as recognised after upper-casing.
constexpr std::string_view kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kMonthKeys[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::uint16_t Word(std::int64_t value) { return static_cast<std::uint16_t>(value); }

// The value in a bit field of a DOS date or time word.
std::uint16_t Bits(std::uint16_t word, int shift, std::uint16_t mask) {
  return static_cast<std::uint16_t>((word >> shift) & mask);
}

std::uint16_t PutBits(unsigned value, int shift, unsigned mask) { return Word((value & mask) << shift); }

}  // namespace

TimeStamp GetTimeStamp() {
  const platform::ClockReading now = platform::CurrentEnvironment().Now();
  TimeStamp ts;
  ts.hour = Word(now.hour);
  ts.minute = Word(now.minute);
  ts.second = Word(now.second);
  ts.hundredths = Word(now.hundredths);
  ts.day = Word(now.day);
  ts.month = Word(now.month);
  ts.year = Word(now.year);
  return ts;
}

// Each field is kept to its width, so a value out of range never spills into
// its neighbour.
PackedDateTime PackDosDateTime(const TimeStamp& ts) {
  const std::uint16_t time = PutBits(ts.hour, 11, 0x1F) | PutBits(ts.minute, 5, 0x3F) | PutBits(ts.second / 2, 0, 0x1F);
  const std::uint16_t date = PutBits(ts.year - 1980u, 9, 0x7F) | PutBits(ts.month, 5, 0x0F) | PutBits(ts.day, 0, 0x1F);
  return (static_cast<PackedDateTime>(date) << 16) | time;
}

void UnpackDosDateTime(PackedDateTime packed, TimeStamp& ts) {
  const auto time = static_cast<std::uint16_t>(packed & 0xFFFF);
  const auto date = static_cast<std::uint16_t>(packed >> 16);
  ts.hour = Bits(time, 11, 0x1F);
  ts.minute = Bits(time, 5, 0x3F);
  ts.second = Word(Bits(time, 0, 0x1F) * 2);
  ts.year = Word(Bits(date, 9, 0x7F) + 1980);
  ts.month = Bits(date, 5, 0x0F);
  ts.day = Bits(date, 0, 0x1F);
}

std::int32_t JulianDay(const TimeStamp& ts) {
  std::int32_t year = ts.year;
  std::int32_t month = ts.month;
  if (month > 2) {
    month -= 3;
  } else {
    month += 9;
    year -= 1;
  }
  const std::int32_t century = year / 100;
  const std::int32_t yearOfCentury = year % 100;
  return (146097 * century) / 4 + (1461 * yearOfCentury) / 4 + (153 * month + 2) / 5 + ts.day + 1721119;
}

void JulianDayToDate(std::int32_t julian, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
  const std::int64_t j = 4 * (static_cast<std::int64_t>(julian) - 1721119) - 1;
  const std::int64_t century = j / 146097;
  const std::int64_t x = 4 * ((j % 146097) / 4) + 3;
  std::int64_t yearOfCentury = x / 1461;
  const std::int64_t e = 5 * (((x % 1461) + 4) / 4) - 3;
  std::int64_t m = e / 153;
  day = Word(((e % 153) + 5) / 5);
  if (m < 10) {
    m += 3;
  } else {
    m -= 9;
    yearOfCentury += 1;
  }
  month = Word(m);
  year = Word(100 * century + yearOfCentury);
}

std::int32_t TimeStampToUnix(const TimeStamp& ts) {
  const std::int64_t seconds = static_cast<std::int64_t>(JulianDay(ts) - kUnixEpochJulianDay) * kSecondsPerDay +
                               ts.hour * 3600 + ts.minute * 60 + ts.second;
  // Wraps like the 32-bit field it is stored in.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

void UnixToTimeStamp(std::int32_t seconds, TimeStamp& ts) {
  // Floor division, so a moment before 1970 still gives a valid time of day.
  std::int32_t days = seconds / kSecondsPerDay;
  std::int32_t secondOfDay = seconds % kSecondsPerDay;
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    days -= 1;
  }
  JulianDayToDate(days + kUnixEpochJulianDay, ts.year, ts.month, ts.day);
  ts.hour = Word(secondOfDay / 3600);
  ts.minute = Word(secondOfDay % 3600 / 60);
  ts.second = Word(secondOfDay % 60);
}

ShortString MonthName(int month) {
  if (month < 1 || month > 12) return ShortString("???");
  return ShortString(kMonthNames[month - 1]);
}

int MonthFromName(std::string_view name) {
  // The CP866 letters never fold onto ASCII, so the full upper-casing matches
  // exactly what folding "a" to "z" alone would.
  const ShortString wanted = UpperCase(name);
  for (int month = 1; month <= 12; ++month) {
    if (wanted == kMonthKeys[month - 1]) return month;
  }
  return 0;
}

int TwoDigitYear(int year) { return year >= 2000 ? year - 2000 : year - 1900; }

int FourDigitYear(int twoDigitYear) { return twoDigitYear < 70 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

// Every number is written as its last two digits, so the text keeps its 19
// characters even for a stamp out of range.
ShortString FtsDate(const TimeStamp& ts) {
  const auto twoDigits = [](unsigned value) { return value % 100; };
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%02u %s %02u  %02u:%02u:%02u", twoDigits(ts.day),
                                   MonthName(ts.month).c_str(), twoDigits(ts.year), twoDigits(ts.hour),
                                   twoDigits(ts.minute), twoDigits(ts.second));
  return ShortString(text, static_cast<std::size_t>(length));
}

ShortString FtsDateNow() { return FtsDate(GetTimeStamp()); }

std::int32_t UtcOffsetNow() { return platform::CurrentEnvironment().Now().utcOffsetMinutes; }

ShortString TzutcText(std::int32_t offsetMinutes) {
  const std::int32_t minutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[16];
  std::snprintf(text, sizeof text, "%s%02d%02d", offsetMinutes < 0 ? "-" : "", static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
  return ShortString(text);
}

}  // namespace quorvex
