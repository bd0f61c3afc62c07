// The tossers' lock on byte 0 of the header file, held from OpenArea to the
// end of CloseArea, against a tosser in another process.

#include <gtest/gtest.h>

#include <chrono>

#include "jam_area_fixture.h"
#include "platform/lock_wait.h"
#include "support/shortened_waits.h"
#include "support/tosser_lock.h"

namespace quorvex::testing {
namespace {

using namespace std::chrono_literals;

class JamLock : public JamAreaTest {
 protected:
  JamLock() {
    JamTestArea area;
    area.messages = {PlainMessage("one"), PlainMessage("deleted"), PlainMessage("three")};
    area.messages[1].deleted = true;
    area.activeMsgs = 3;  // an open packs the index
    Lay(area);
  }
  ShortenedWaits waits;
};

TEST_F(JamLock, ATossersLockLetGoWithinTheWaitIsTaken) {
  Tosser tosser(base_ + ".jhr", 300ms);
  ASSERT_TRUE(tosser.Held());
  EXPECT_TRUE(Open());
}

TEST_F(JamLock, ATossersLockHeldPastTheWaitKeepsTheAreaShutAndUntouched) {
  const AreaFiles before = ReadAreaFiles(dir_);
  Tosser tosser(base_ + ".jhr");
  ASSERT_TRUE(tosser.Held());
  EXPECT_FALSE(Open());
  EXPECT_EQ(jam_->ErrorCode(), kJamCannotOpenHeaderFile);
  EXPECT_EQ(waits.Slept(), platform::kLockWait);
  EXPECT_FALSE(jam_->IsOpened());
  EXPECT_EQ(ReadAreaFiles(dir_), before);
}

TEST_F(JamLock, TossersFindTheAreaLockedFromOpenAreaToCloseArea) {
  ASSERT_TRUE(Open());
  EXPECT_FALSE(Tosser(base_ + ".jhr").Held());
  jam_->CloseArea();
  EXPECT_TRUE(Tosser(base_ + ".jhr").Held());
}

}  // namespace
}  // namespace quorvex::testing
