// The locks on a message area, against a tosser in another process that takes
// the record lock on byte 0 as the husky library and crashmail do.

#include "platform/area_lock.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "support/test_support.h"

namespace quorvex::platform {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;
using testing::WriteFile;

// A tosser: a child process that holds a record write lock on byte 0 of the
// file until it is told to let go (or, with releaseAfter, by itself).
class Tosser {
 public:
  explicit Tosser(const std::string& path, std::chrono::milliseconds releaseAfter = 0ms) {
    if (::pipe(ready_) != 0 || ::pipe(release_) != 0) ADD_FAILURE() << "pipe";
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(path.c_str(), O_RDWR);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      lock.l_len = 1;
      const char held = ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
      (void)!::write(ready_[1], &held, 1);
      if (releaseAfter > 0ms) {
        ::usleep(static_cast<useconds_t>(std::chrono::microseconds(releaseAfter).count()));
      } else {
        char go;
        (void)!::read(release_[0], &go, 1);
      }
      ::_exit(0);
    }
    char held = 'n';
    (void)!::read(ready_[0], &held, 1);
    held_ = held == 'y';
  }
  ~Tosser() { LetGo(); }
  bool Held() const { return held_; }
  void LetGo() {
    if (pid_ <= 0) return;
    (void)!::write(release_[1], "x", 1);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    for (int fd : {ready_[0], ready_[1], release_[0], release_[1]}) ::close(fd);
  }

 private:
  pid_t pid_ = -1;
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  bool held_ = false;
};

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
