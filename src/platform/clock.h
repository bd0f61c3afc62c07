#pragma once
// The local clock with hundredths of a second, behind an interface that
// unit tests replace. A replacement must move on: serial generators wait for
// the next hundredth.

#include <cstdint>

namespace quorvex::platform {

struct ClockReading {
  int year, month, day;  // month 1 to 12
  int hour, minute, second, hundredths;
  int utcOffsetMinutes = 0;  // local time minus UTC
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual ClockReading Now() = 0;
  // Waits, without spinning, until a reading may differ from the last one;
  // a test clock moves on by itself and need not wait.
  virtual void AwaitNextHundredth() {}
};

// The system's local time (clock_gettime and localtime_r).
Clock& SystemClock();
// The clock every caller reads; the system clock unless a test set another.
Clock& CurrentClock();
// Installs a clock (nullptr: back to the system clock). Not owned.
void SetClock(Clock* clock);

}  // namespace quorvex::platform
