// Termination held off while a file is written: a signal that comes
// meanwhile is honoured when the outermost hold ends.

#include "fido/termination_hold.h"

#include <signal.h>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

volatile sig_atomic_t hangups = 0;
void CountHangup(int) { hangups = hangups + 1; }

TEST(TerminationHoldTest, SignalsWaitForTheOutermostHold) {
  struct sigaction count {}, previous {};
  count.sa_handler = CountHangup;
  sigemptyset(&count.sa_mask);
  ASSERT_EQ(sigaction(SIGHUP, &count, &previous), 0);
  hangups = 0;
  {
    const TerminationHold outer;
    {
      const TerminationHold inner;
      raise(SIGHUP);
    }
    EXPECT_EQ(hangups, 0);
  }
  EXPECT_EQ(hangups, 1);
  sigaction(SIGHUP, &previous, nullptr);
}

}  // namespace
}  // namespace quorvex
