#pragma once
// A reading of the local clock, with hundredths of a second.

namespace quorvex::platform {

struct ClockReading {
  int year, month, day;  // month 1 to 12
  int hour, minute, second, hundredths;
  int utcOffsetMinutes = 0;  // local time minus UTC
};

}  // namespace quorvex::platform
