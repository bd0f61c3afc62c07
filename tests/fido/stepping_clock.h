#pragma once
// A clock for tests: it answers one reading a given number of times, then
// moves on by one hundredth (carried into seconds and minutes). Installed for
// the lifetime of a ScopedClock.

#include "platform/clock.h"

namespace quorvex::testing {

class SteppingClock : public platform::Clock {
 public:
  SteppingClock(platform::ClockReading start, int readsPerHundredth)
      : current_(start), readsPerHundredth_(readsPerHundredth) {}

  platform::ClockReading Now() override {
    if (readsOfCurrent_ == readsPerHundredth_) {
      Advance();
      readsOfCurrent_ = 0;
    }
    ++readsOfCurrent_;
    ++reads_;
    return current_;
  }

  int reads() const { return reads_; }

 private:
  void Advance() {
    if (++current_.hundredths < 100) return;
    current_.hundredths = 0;
    if (++current_.second < 60) return;
    current_.second = 0;
    ++current_.minute;
  }

  platform::ClockReading current_;
  int readsPerHundredth_;
  int readsOfCurrent_ = 0;
  int reads_ = 0;
};

class ScopedClock {
 public:
  explicit ScopedClock(platform::Clock& clock) { platform::SetClock(&clock); }
  ~ScopedClock() { platform::SetClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace quorvex::testing
