/*
 * Checks the file operations against a scratch directory: publishing a finished file under its
 * final name, removing files, creating directories and asking for access. Names are matched
 * without regard to letter case, so a name taken in one case blocks the other. Failures come back
 * as false, and where the function takes err, the tests expect an errno value in it.
 */
#include "platform/file_system.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/paths.h"
#include "support/test_support.h"

namespace quorvex::platform {
namespace {

using testing::FileExistsOnDisk;
using testing::ListDirectory;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

class FileSystemTest : public ::testing::Test {
 protected:
  void TearDown() override { ForgetDirectoryListings(); }
  TempDir dir;
};

TEST_F(FileSystemTest, PublishGivesTheNewNameAndNeverReplaces) {
  WriteFile(dir / "0001.tmp", "packet");
  int err = 0;
  ASSERT_TRUE(PublishNoReplace(dir / "0001.tmp", dir / "0001.pkt", err));
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"0001.pkt"});
  EXPECT_EQ(ReadFile(dir / "0001.pkt"), "packet");

  WriteFile(dir / "0002.tmp", "second");
  EXPECT_FALSE(PublishNoReplace(dir / "0002.tmp", dir / "0001.pkt", err));
  EXPECT_EQ(err, EEXIST);
  // A name taken in another letter case is taken too.
  EXPECT_FALSE(PublishNoReplace(dir / "0002.tmp", dir / "0001.PKT", err));
  EXPECT_EQ(ReadFile(dir / "0001.pkt"), "packet");
  // Both refused calls left 0002.tmp in place, so its content is not lost and can still be
  // published under another name.
  EXPECT_EQ(ListDirectory(dir.path()), (std::vector<std::string>{"0001.pkt", "0002.tmp"}));

  EXPECT_FALSE(PublishNoReplace(dir / "missing.tmp", dir / "0003.pkt", err));
  EXPECT_EQ(err, ENOENT);
}

TEST_F(FileSystemTest, RemoveAndCreateDirectory) {
  WriteFile(dir / "lastread", "");
  int err = 0;
  EXPECT_TRUE(RemoveFile(dir / "LASTREAD", err));
  EXPECT_FALSE(FileExistsOnDisk(dir / "lastread"));
  EXPECT_FALSE(RemoveFile(dir / "LASTREAD", err));
  EXPECT_EQ(err, ENOENT);

  EXPECT_TRUE(CreateDirectory(dir / "Out"));
  EXPECT_FALSE(CreateDirectory(dir / "OUT"));  // exists already, in another case
  EXPECT_FALSE(CreateDirectory(dir / "no/such"));
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"Out"});
}

// Asked as an ordinary user, since the permissions never stop root (a root
// run drops to nobody in a child, whose exit code carries the answer).
TEST_F(FileSystemTest, AccessIsAskedWithoutOpeningAnything) {
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  WriteFile(dir / "Data.SQD", "");
  ASSERT_EQ(chmod((dir / "Data.SQD").c_str(), 0666), 0);
  WriteFile(dir / "locked.sqd", "");
  ASSERT_EQ(chmod((dir / "locked.sqd").c_str(), 0444), 0);
  ASSERT_EQ(mkdir((dir / "open").c_str(), 0777), 0);
  // The umask cuts the mode given to mkdir, so chmod sets the write bit for others that the user
  // nobody needs.
  ASSERT_EQ(chmod((dir / "open").c_str(), 0777), 0);
  ASSERT_EQ(mkdir((dir / "shut").c_str(), 0555), 0);
  const struct {
    const char* name;
    Access access;
    bool allowed;
  } cases[] = {
      {"data.sqd", Access::ReadWrite, true},      {"locked.sqd", Access::ReadWrite, false},
      {"open", Access::CreateInDirectory, true},  {"shut", Access::CreateInDirectory, false},
      {"missing", Access::ReadWrite, false},
  };
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: once the root user id is given up, the process may no longer change
    // its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    int wrong = 0;
    // Shifts in one bit per case, so five cases give at most 31 and cannot be mistaken for 100; if
    // only locked.sqd is judged wrong, the code is 8.
    for (const auto& c : cases) wrong = wrong * 2 + (MayAccess(dir / c.name, c.access) != c.allowed);
    // _exit leaves without running destructors or exit handlers, so the child does not tear down
    // its copy of the fixture while the parent still uses the directory.
    _exit(wrong);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a bit per case, the first highest; 100: nobody not taken";
}

}  // namespace
}  // namespace quorvex::platform
