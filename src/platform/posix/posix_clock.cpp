// The clock of the POSIX environment: local time with hundredths
// (clock_gettime and localtime_r), and the monotonic clock for waits.

#include <ctime>
#include <thread>

#include "platform/posix/posix_environment.h"

namespace quorvex::platform {

ClockReading PosixEnvironment::Now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  return ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec,
                      static_cast<int>(now.tv_nsec / 10'000'000), static_cast<int>(local.tm_gmtoff / 60)};
}

// Sleeps to the start of the next hundredth of a second.
void PosixEnvironment::AwaitNextHundredth() {
  constexpr long kHundredth = 10'000'000;  // nanoseconds
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const timespec pause{0, kHundredth - now.tv_nsec % kHundredth};
  ::nanosleep(&pause, nullptr);
}

std::chrono::steady_clock::time_point PosixEnvironment::SteadyNow() { return std::chrono::steady_clock::now(); }

void PosixEnvironment::SleepFor(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace quorvex::platform
