/*
 * Checks the calendar conversions between broken-down time stamps and Julian days, Unix seconds,
 * packed DOS dates and message date text, along with month names, year rules and UTC offset text.
 * Conversions back from Unix seconds and DOS dates write into an existing stamp and leave its
 * hundredths alone, so the tests seed that field first. Stamps are mostly compared as text, and
 * only the last test reads a clock, which it replaces with a fixed one.
 */
#include "fido/dates.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/test_clock.h"

namespace quorvex {
namespace {

// Fields are not checked, so tests can build impossible stamps such as month 13 or minute 64.
TimeStamp Stamp(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int hundredths = 0) {
  const auto w = [](int v) { return static_cast<std::uint16_t>(v); };
  TimeStamp ts;
  ts.year = w(year);
  ts.month = w(month);
  ts.day = w(day);
  ts.hour = w(hour);
  ts.minute = w(minute);
  ts.second = w(second);
  ts.hundredths = w(hundredths);
  return ts;
}

// Covers all seven fields, so an unexpected change of the hundredths fails a comparison too.
std::string Show(const TimeStamp& ts) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%02u", ts.year, ts.month, ts.day, ts.hour,
                ts.minute, ts.second, ts.hundredths);
  return text;
}

// Kept apart from the code under test, so that an error in its leap year rule can't hide by
// appearing on both sides.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

TEST(JulianDay, KnownDaysAndTheLeapDay) {
  EXPECT_EQ(JulianDay(Stamp(1970, 1, 1)), 2440588);
  EXPECT_EQ(JulianDay(Stamp(2000, 1, 1)), 2451545);
  EXPECT_EQ(JulianDay(Stamp(2000, 3, 1)), JulianDay(Stamp(2000, 2, 29)) + 1);
  EXPECT_EQ(JulianDay(Stamp(1900, 3, 1)), JulianDay(Stamp(1900, 2, 28)) + 1);  // 1900 is no leap year
  EXPECT_EQ(JulianDay(Stamp(2100, 3, 1)), JulianDay(Stamp(2100, 2, 28)) + 1);
}

TEST(JulianDay, EveryDayOfTwoCenturiesRoundTrips) {
  // Walks 1 Jan 1900 to 31 Dec 2099 against an independent calendar.
  std::int32_t julian = JulianDay(Stamp(1900, 1, 1));
  for (int year = 1900; year < 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      // The expected number goes up by one per calendar day and is never reset, so a gap or repeat
      // at a month or year end shows at once.
      for (int day = 1; day <= DaysInMonth(year, month); ++day, ++julian) {
        ASSERT_EQ(JulianDay(Stamp(year, month, day)), julian) << year << "-" << month << "-" << day;
        std::uint16_t y = 0, m = 0, d = 0;
        JulianDayToDate(julian, y, m, d);
        ASSERT_EQ(Show(Stamp(y, m, d)), Show(Stamp(year, month, day)));
      }
    }
  }
}

TEST(UnixSeconds, EpochDaysAndRoundTrips) {
  EXPECT_EQ(TimeStampToUnix(Stamp(1970, 1, 1)), 0);
  EXPECT_EQ(TimeStampToUnix(Stamp(1970, 1, 2)), 86400);
  EXPECT_EQ(TimeStampToUnix(Stamp(2000, 1, 1)), 946684800);
  EXPECT_EQ(TimeStampToUnix(Stamp(2024, 2, 29, 12, 34, 56)), 1709210096);
  EXPECT_EQ(TimeStampToUnix(Stamp(2038, 1, 19, 3, 14, 7)), std::numeric_limits<std::int32_t>::max());
  for (const TimeStamp& moment : {Stamp(1970, 1, 1), Stamp(1999, 12, 31, 23, 59, 59, 12),
                                  Stamp(2000, 2, 29, 8, 5, 3, 99), Stamp(2038, 1, 19, 3, 14, 7, 50)}) {
    // Unix seconds carry no hundredths, so they are seeded from the moment; the date starts at
    // year 1 to prove that the other fields are overwritten.
    TimeStamp back = Stamp(1, 1, 1, 0, 0, 0, moment.hundredths);
    UnixToTimeStamp(TimeStampToUnix(moment), back);
    EXPECT_EQ(Show(back), Show(moment));
  }
}

TEST(UnixSeconds, KeepHundredthsAndHandleTimesBefore1970) {
  TimeStamp ts = Stamp(2000, 1, 1, 0, 0, 0, 42);
  // One day plus 3661 seconds, which is 1 hour, 1 minute and 1 second.
  UnixToTimeStamp(86400 + 3661, ts);
  EXPECT_EQ(Show(ts), "1970-01-02 01:01:01.42");
  // Division must round down here: -1 is day -1 at second 86399, not day 0 with a negative time.
  UnixToTimeStamp(-1, ts);
  EXPECT_EQ(Show(ts), "1969-12-31 23:59:59.42");
  UnixToTimeStamp(std::numeric_limits<std::int32_t>::min(), ts);
  EXPECT_EQ(Show(ts), "1901-12-13 20:45:52.42");
}

// Seconds are stored halved: 59 becomes 29 and comes back as 58. The 33 hundredths are those
// already in the target, as the packed form has no room for the 77.
TEST(DosDateTime, BitLayoutAndHalvedSeconds) {
  const TimeStamp moment = Stamp(1999, 12, 31, 23, 59, 59, 77);
  // date (19 << 9 | 12 << 5 | 31), time (23 << 11 | 59 << 5 | 29)
  EXPECT_EQ(PackDosDateTime(moment), 0x279FBF7Du);
  TimeStamp back = Stamp(2020, 6, 6, 6, 6, 6, 33);
  UnpackDosDateTime(PackDosDateTime(moment), back);
  EXPECT_EQ(Show(back), "1999-12-31 23:59:58.33");
  EXPECT_EQ(PackDosDateTime(Stamp(1980, 1, 1)), 0x00210000u);
}

TEST(DosDateTime, FieldsOutOfRangeStayInTheirBits) {
  // A minute of 64 must not spill into the hour, nor a month of 16 into the year.
  EXPECT_EQ(PackDosDateTime(Stamp(1980, 16, 1, 1, 64, 0)), (1u << 16) | (1u << 11));
}

// Letter case is ignored but the length is not: only exactly three letters match, and 0 means no
// month.
TEST(MonthNames, WritingAndRecognising) {
  EXPECT_EQ(MonthName(1), "Jan");
  EXPECT_EQ(MonthName(12), "Dec");
  EXPECT_EQ(MonthName(0), "???");
  EXPECT_EQ(MonthName(13), "???");
  const struct {
    const char* name;
    int month;
  } cases[] = {{"mar", 3}, {"MAR", 3}, {"Mar", 3}, {"dEc", 12}, {"March", 0}, {"", 0}, {"Mar ", 0}, {"JA", 0}};
  for (const auto& c : cases) EXPECT_EQ(MonthFromName(c.name), c.month) << c.name;
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(MonthFromName(MonthName(month)), month);
}

// Two-digit years below 70 belong to 20xx. From 70 on 1900 is added, which also takes 100 to 2000.
TEST(Years, TwoAndFourDigitRules) {
  EXPECT_EQ(TwoDigitYear(1999), 99);
  EXPECT_EQ(TwoDigitYear(2000), 0);
  EXPECT_EQ(TwoDigitYear(2001), 1);
  EXPECT_EQ(TwoDigitYear(1970), 70);
  EXPECT_EQ(FourDigitYear(0), 2000);
  EXPECT_EQ(FourDigitYear(69), 2069);
  EXPECT_EQ(FourDigitYear(70), 1970);
  EXPECT_EQ(FourDigitYear(99), 1999);
  EXPECT_EQ(FourDigitYear(100), 2000);
}

TEST(FtsDate, FixedNineteenCharacters) {
  EXPECT_EQ(FtsDate(Stamp(2000, 1, 2, 8, 5, 3)), "02 Jan 00  08:05:03");
  EXPECT_EQ(FtsDate(Stamp(1999, 3, 5, 7, 4, 9)), "05 Mar 99  07:04:09");
  EXPECT_EQ(FtsDate(Stamp(2024, 12, 31, 23, 59, 59)), "31 Dec 24  23:59:59");
  EXPECT_EQ(FtsDate(Stamp(2024, 13, 131, 24, 60, 61)), "31 ??? 24  24:60:61");
}

// The sign stands apart from the digits: -570 minutes is 9 hours 30 minutes, written "-0930".
TEST(Tzutc, HoursAndMinutesWithASignOnlyWestOfUtc) {
  const struct {
    std::int32_t minutes;
    const char* text;
  } cases[] = {{180, "0300"}, {-300, "-0500"}, {0, "0000"}, {330, "0530"}, {-570, "-0930"}, {840, "1400"}};
  for (const auto& c : cases) EXPECT_EQ(TzutcText(c.minutes), c.text) << c.minutes;
}

TEST(ClockDates, StampAndFtsDateFromOneReading) {
  testing::TestClock clock({2000, 1, 2, 8, 5, 3, 42}, 1);
  EXPECT_EQ(Show(GetTimeStamp()), "2000-01-02 08:05:03.42");
  EXPECT_EQ(FtsDateNow(), "02 Jan 00  08:05:03");
  // One reading per call, so the date and the time within a result can't come from different
  // moments.
  EXPECT_EQ(clock.reads(), 2);
  testing::TestClock east({2000, 1, 2, 8, 5, 3, 42, 180});
  EXPECT_EQ(UtcOffsetNow(), 180);
}

}  // namespace
}  // namespace quorvex
