#pragma once
// Test stand-ins for the clock and (console_capture.h) the console,
// installed while they live.

#include "platform/clock.h"
#include "support/console_capture.h"
#include "support/scoped_environment.h"

namespace quorvex::testing {

// Answers each reading readsPerStep times, then moves on by stepHundredths
// (carried into seconds, minutes and hours). It always moves on in the end,
// so serial generators never wait for ever.
class TestClock : public ScopedEnvironment {
 public:
  explicit TestClock(platform::ClockReading start, int readsPerStep = 1, int stepHundredths = 1)
      : current_(start), readsPerStep_(readsPerStep), stepHundredths_(stepHundredths) {}

  platform::ClockReading Now() override {
    if (readsOfCurrent_ == readsPerStep_) {
      Advance();
      readsOfCurrent_ = 0;
    }
    ++readsOfCurrent_;
    ++reads_;
    return current_;
  }
  // The clock moves on by itself: nothing to wait for.
  void AwaitNextHundredth() override {}
  int reads() const { return reads_; }

 private:
  void Advance() {
    current_.hundredths += stepHundredths_;
    current_.second += current_.hundredths / 100;
    current_.hundredths %= 100;
    current_.minute += current_.second / 60;
    current_.second %= 60;
    current_.hour += current_.minute / 60;
    current_.minute %= 60;
  }

  platform::ClockReading current_;
  int readsPerStep_;
  int stepHundredths_;
  int readsOfCurrent_ = 0;
  int reads_ = 0;
};

}  // namespace quorvex::testing
