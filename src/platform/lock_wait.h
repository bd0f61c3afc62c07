#pragma once
// How long a lock that another program holds is waited for: 30 seconds,
// tried again every 100 ms. A tosser's hold is over within that; a run that
// does not get the lock leaves the area for the next run.

#include <chrono>
#include <functional>

#include "platform/environment.h"

namespace quorvex::platform {

inline constexpr std::chrono::milliseconds kLockWait{30'000};
inline constexpr std::chrono::milliseconds kLockRetryStep{100};

// Tries until the attempt takes the lock, the lock stays held elsewhere for
// the whole wait (kErrorLockViolation), or the attempt fails otherwise;
// the environment's steady clock and pause measure the wait.
SystemError WaitForLock(Environment& environment, const std::function<SystemError()>& attempt);

}  // namespace quorvex::platform
