/*
 * Arms a fault environment, runs the body under it with a console capture in place, and reports
 * whether the stop was reached.
 */
#include "stopped_run.h"

#include "support/console_capture.h"
#include "support/fault_environment.h"

namespace quorvex::testing {

bool RunStoppedAt(int n, Stop stop, const std::function<void()>& body) {
  FaultEnvironment environment;
  environment.StopAt(n);
  if (stop == Stop::kCrash) environment.TrackDurability();
  {
    // The inner scope ends the capture before any crash is applied.
    const ConsoleCapture quiet;
    body();
  }
  if (stop == Stop::kCrash) environment.Crash();
  return environment.Stopped();
}

}  // namespace quorvex::testing
