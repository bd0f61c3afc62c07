// The clock of the Windows environment: local time with hundredths from
// GetLocalTime's milliseconds, its offset from UTC from the time zone, and
// the monotonic clock for waits.

#include <windows.h>

#include <thread>

#include "platform/windows/windows_environment.h"

namespace quorvex::platform {

namespace {

// Local time minus UTC, in minutes, as the zone has it now.
int UtcOffsetMinutes() {
  TIME_ZONE_INFORMATION zone;
  switch (::GetTimeZoneInformation(&zone)) {
    case TIME_ZONE_ID_STANDARD: return -static_cast<int>(zone.Bias + zone.StandardBias);
    case TIME_ZONE_ID_DAYLIGHT: return -static_cast<int>(zone.Bias + zone.DaylightBias);
    case TIME_ZONE_ID_UNKNOWN: return -static_cast<int>(zone.Bias);
    default: return 0;
  }
}

}  // namespace

ClockReading WindowsEnvironment::Now() {
  SYSTEMTIME local;
  ::GetLocalTime(&local);
  return ClockReading{local.wYear, local.wMonth,  local.wDay,
                      local.wHour, local.wMinute, local.wSecond,
                      local.wMilliseconds / 10, UtcOffsetMinutes()};
}

// Sleeps to the start of the next hundredth of a second.
void WindowsEnvironment::AwaitNextHundredth() {
  SYSTEMTIME local;
  ::GetLocalTime(&local);
  ::Sleep(10 - local.wMilliseconds % 10);
}

std::chrono::steady_clock::time_point WindowsEnvironment::SteadyNow() { return std::chrono::steady_clock::now(); }

void WindowsEnvironment::SleepFor(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace quorvex::platform
