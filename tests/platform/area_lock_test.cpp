// The locks on a message area, against a tosser in another process that takes
// the record lock on byte 0 as the husky library and crashmail do.

#include "platform/area_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "support/test_support.h"
#include "support/tosser_lock.h"

namespace quorvex::platform {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;
using testing::Tosser;
using testing::WriteFile;

class AreaLockTest : public ::testing::Test {
 protected:
  AreaLockTest() {
    SetLockWait(300ms);
    WriteFile(dir / "area.sqd", std::string(256, '\0'));
  }
  ~AreaLockTest() override { SetLockWait(30'000ms); }
  TempDir dir;
};

TEST_F(AreaLockTest, WaitsThirtySecondsUnlessATestSaysOtherwise) {
  SetLockWait(30'000ms);
  EXPECT_EQ(LockWait(), 30'000ms);
}

TEST_F(AreaLockTest, ATossersLockIsWaitedForThenGivenUp) {
  Tosser tosser(dir / "area.sqd");
  ASSERT_TRUE(tosser.Held());
  AreaLock lock;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(lock.LockFirstByte(dir / "AREA.SQD"));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
  EXPECT_FALSE(lock.Held());
  tosser.LetGo();
  EXPECT_TRUE(lock.LockFirstByte(dir / "AREA.SQD"));
}

TEST_F(AreaLockTest, ALockReleasedDuringTheWaitIsTaken) {
  SetLockWait(5'000ms);
  Tosser tosser(dir / "area.sqd", 200ms);
  ASSERT_TRUE(tosser.Held());
  AreaLock lock;
  EXPECT_TRUE(lock.LockFirstByte(dir / "area.sqd"));
}

TEST_F(AreaLockTest, TossersSeeOurLockEvenWhenAnotherDescriptorCloses) {
  AreaLock lock;
  ASSERT_TRUE(lock.LockFirstByte(dir / "area.sqd"));
  // A record lock of this process would be gone after this close; ours is not.
  ::close(::open((dir / "area.sqd").c_str(), O_RDWR));
  EXPECT_FALSE(Tosser(dir / "area.sqd").Held());
  lock.Release();
  EXPECT_TRUE(Tosser(dir / "area.sqd").Held());
}

TEST_F(AreaLockTest, AMissingFileIsNoLock) {
  AreaLock lock;
  EXPECT_FALSE(lock.LockFirstByte(dir / "missing.sqd"));
  EXPECT_FALSE(lock.LockDirectory(dir / "missing/"));
}

TEST_F(AreaLockTest, ADirectoryIsHeldByOneAtATime) {
  AreaLock first, second;
  ASSERT_TRUE(first.LockDirectory(dir.path() + "/"));
  EXPECT_FALSE(second.LockDirectory(dir.path()));
  first.Release();
  EXPECT_TRUE(second.LockDirectory(dir.path()));
}

}  // namespace
}  // namespace quorvex::platform
