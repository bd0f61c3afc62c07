#pragma once
// Waits for a lock pass thirty times faster while it lives: every pause
// sleeps a thirtieth of its length, and the steady clock moves on by the
// whole length, so a wait of 30 seconds ends after a second and is seen to
// last 30. The pauses are recorded.

#include <chrono>
#include <vector>

#include "support/scoped_environment.h"

namespace quorvex::testing {

class ShortenedWaits : public ScopedEnvironment {
 public:
  std::chrono::steady_clock::time_point SteadyNow() override { return start_ + slept_; }
  void SleepFor(std::chrono::milliseconds duration) override {
    pauses_.push_back(duration);
    slept_ += duration;
    target().SleepFor(duration / 30);
  }
  // The pauses so far, and their sum.
  const std::vector<std::chrono::milliseconds>& Pauses() const { return pauses_; }
  std::chrono::milliseconds Slept() const { return slept_; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::milliseconds slept_{0};
  std::vector<std::chrono::milliseconds> pauses_;
};

}  // namespace quorvex::testing
