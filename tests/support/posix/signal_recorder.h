#pragma once
// Catches SIGTERM for its lifetime instead of ending the test, and tells
// whether it has been delivered yet.

#include <csignal>

namespace quorvex::testing {

class SignalRecorder {
 public:
  SignalRecorder();
  ~SignalRecorder();
  SignalRecorder(const SignalRecorder&) = delete;
  SignalRecorder& operator=(const SignalRecorder&) = delete;

  bool Delivered() const;
};

}  // namespace quorvex::testing
