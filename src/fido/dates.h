#pragma once
// Dates and times in the forms the message formats keep: the split record,
// DOS packed date and time, Unix seconds, Julian days and the FTS-0001 text.
// All local clock time; the offset from UTC only for the TZUTC kludge.

#include <cstdint>
#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

struct TimeStamp {
  std::uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
  std::uint16_t day = 0, month = 0, year = 0;
  friend bool operator==(const TimeStamp&, const TimeStamp&) = default;
};

using PackedDateTime = std::uint32_t;  // low word time, high word date

// The clock, read once per call (platform/clock.h).
TimeStamp GetTimeStamp();

PackedDateTime PackDosDateTime(const TimeStamp& ts);
void UnpackDosDateTime(PackedDateTime packed, TimeStamp& ts);  // hundredths kept
std::int32_t JulianDay(const TimeStamp& ts);
void JulianDayToDate(std::int32_t julian, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day);
std::int32_t TimeStampToUnix(const TimeStamp& ts);
void UnixToTimeStamp(std::int32_t seconds, TimeStamp& ts);  // hundredths kept

ShortString MonthName(int month);  // "Jan".."Dec", "???" otherwise
int MonthFromName(std::string_view name);  // 1..12, 0 when nothing matches
int TwoDigitYear(int year);
int FourDigitYear(int twoDigitYear);

// The local offset from UTC now, in minutes.
std::int32_t UtcOffsetNow();
// FTS-4008's form of an offset from UTC: [-]hhmm, without a sign east of UTC.
ShortString TzutcText(std::int32_t offsetMinutes);

// 'DD Mon YY  HH:MM:SS', 19 characters.
ShortString FtsDate(const TimeStamp& ts);
ShortString FtsDateNow();

}  // namespace quorvex
