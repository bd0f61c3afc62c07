// The locks of the POSIX environment, against a tosser in another process
// that takes the record lock on byte 0 as the husky library and crashmail do.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "platform/environment.h"
#include "platform/lock_wait.h"
#include "support/shortened_waits.h"
#include "support/test_support.h"
#include "support/tosser_lock.h"

namespace quorvex::platform {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;
using testing::Tosser;
using testing::WriteFile;

class PosixLockTest : public ::testing::Test {
 protected:
  PosixLockTest() { WriteFile(dir / "area.sqd", std::string(256, '\0')); }
  ~PosixLockTest() override { SystemEnvironment().ForgetCachedListings(); }
  std::unique_ptr<File> Open(const std::string& path) {
    std::unique_ptr<File> file;
    EXPECT_EQ(CurrentEnvironment().OpenFile(path, kModeReadWrite, 0x3D42, file), kNoError);
    return file;
  }
  SystemError Lock(File& file) {
    return WaitForLock(CurrentEnvironment(), [&] { return file.TryLockFirstByte(); });
  }

  TempDir dir;
  testing::ShortenedWaits waits;
};

TEST_F(PosixLockTest, ATossersLockIsWaitedForThenGivenUp) {
  Tosser tosser(dir / "area.sqd");
  ASSERT_TRUE(tosser.Held());
  std::unique_ptr<File> file = Open(dir / "AREA.SQD");
  EXPECT_EQ(Lock(*file), kErrorLockViolation);
  EXPECT_EQ(waits.Slept(), kLockWait);
  tosser.LetGo();
  EXPECT_EQ(Lock(*file), kNoError);
}

TEST_F(PosixLockTest, ALockReleasedDuringTheWaitIsTaken) {
  Tosser tosser(dir / "area.sqd", 200ms);
  ASSERT_TRUE(tosser.Held());
  std::unique_ptr<File> file = Open(dir / "area.sqd");
  EXPECT_EQ(Lock(*file), kNoError);
  EXPECT_TRUE(tosser.HasLetGo());
}

TEST_F(PosixLockTest, TossersSeeOurLockUntilItsFileClosesThoughAnotherDescriptorDoes) {
  std::unique_ptr<File> file = Open(dir / "area.sqd");
  ASSERT_EQ(file->TryLockFirstByte(), kNoError);
  // A record lock of this process would be gone after this close; ours is not.
  ::close(::open((dir / "area.sqd").c_str(), O_RDWR));
  EXPECT_FALSE(Tosser(dir / "area.sqd").Held());
  // A second open in this process is refused the lock as well.
  EXPECT_EQ(Open(dir / "area.sqd")->TryLockFirstByte(), kErrorLockViolation);
  EXPECT_EQ(file->Close(), kNoError);
  EXPECT_TRUE(Tosser(dir / "area.sqd").Held());
}

TEST_F(PosixLockTest, ADirectoryIsHeldByOneAtATime) {
  std::unique_ptr<HeldLock> first, second;
  ASSERT_EQ(CurrentEnvironment().TryLockDirectory(dir.path() + "/", first), kNoError);
  EXPECT_EQ(CurrentEnvironment().TryLockDirectory(dir.path(), second), kErrorLockViolation);
  EXPECT_EQ(second, nullptr);
  first.reset();
  EXPECT_EQ(CurrentEnvironment().TryLockDirectory(dir.path(), second), kNoError);
  EXPECT_EQ(CurrentEnvironment().TryLockDirectory(dir / "missing/", first), kErrorPathNotFound);
}

}  // namespace
}  // namespace quorvex::platform
