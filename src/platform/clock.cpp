/*
 * Reads the real-time clock as local time and lets a caller put another clock in its place.
 * CurrentClock answers the installed clock, or the system one while none is installed; SetClock
 * keeps only the pointer, so the clock must outlive its use.
 */
#include "platform/clock.h"

#include <ctime>

namespace quorvex::platform {

namespace {

class LocalClock : public Clock {
 public:
  ClockReading Now() override {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // 987,654,321 nanoseconds give 98 hundredths: the division cuts, so the value stays within 0
    // to 99.
    return ClockReading{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec,
                        static_cast<int>(now.tv_nsec / 10'000'000), static_cast<int>(local.tm_gmtoff / 60)};
  }

  // Sleeps to the start of the next hundredth of a second.
  void AwaitNextHundredth() override {
    constexpr long kHundredth = 10'000'000;  // nanoseconds
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // At 3,000,000 ns into a hundredth the pause is 7,000,000; exactly on a boundary it is a full
    // hundredth, not zero.
    const timespec pause{0, kHundredth - now.tv_nsec % kHundredth};
    ::nanosleep(&pause, nullptr);
  }
};

LocalClock systemClock;
Clock* installedClock = nullptr;

}  // namespace

Clock& SystemClock() { return systemClock; }

Clock& CurrentClock() { return installedClock ? *installedClock : systemClock; }

void SetClock(Clock* clock) { installedClock = clock; }

}  // namespace quorvex::platform
