// The wait for a lock held elsewhere: 30 seconds, tried every 100 ms.

#include "platform/lock_wait.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/shortened_waits.h"

namespace quorvex::platform {
namespace {

using namespace std::chrono_literals;

// The production values themselves: a shortened wait in a test must never
// hide a change to them.
TEST(LockWaitTest, AHeldLockIsTriedEvery100MsFor30Seconds) {
  const testing::ShortenedWaits waits;
  int attempts = 0;
  const SystemError error = WaitForLock(CurrentEnvironment(), [&] {
    ++attempts;
    return kErrorLockViolation;
  });
  EXPECT_EQ(error, kErrorLockViolation);
  EXPECT_EQ(waits.Slept(), 30'000ms);
  EXPECT_EQ(waits.Pauses(), std::vector<std::chrono::milliseconds>(300, 100ms));
  EXPECT_EQ(attempts, 301);
}

TEST(LockWaitTest, TheWaitEndsWithTheLockOrAnyOtherFailure) {
  const testing::ShortenedWaits waits;
  int attempts = 0;
  EXPECT_EQ(WaitForLock(CurrentEnvironment(), [&] { return ++attempts < 5 ? kErrorLockViolation : kNoError; }),
            kNoError);
  EXPECT_EQ(attempts, 5);
  EXPECT_EQ(waits.Slept(), 400ms);
  EXPECT_EQ(WaitForLock(CurrentEnvironment(), [] { return kErrorAccessDenied; }), kErrorAccessDenied);
  EXPECT_EQ(waits.Slept(), 400ms);
}

}  // namespace
}  // namespace quorvex::platform
