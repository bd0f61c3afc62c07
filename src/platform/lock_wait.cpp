/*
 * Polls a caller's lock attempt until it succeeds, fails otherwise or time runs out.
 */
#include "platform/lock_wait.h"

namespace quorvex::platform {

SystemError WaitForLock(Environment& environment, const std::function<SystemError()>& attempt) {
  const auto giveUp = environment.SteadyNow() + kLockWait;
  for (;;) {
    const SystemError error = attempt();
    // Tested after the attempt, so at least one runs.
    if (error != kErrorLockViolation || environment.SteadyNow() >= giveUp) return error;
    environment.SleepFor(kLockRetryStep);
  }
}

}  // namespace quorvex::platform
