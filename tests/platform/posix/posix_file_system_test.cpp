// The calls of the POSIX environment on names and directory entries.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/environment.h"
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
  // Runs while dir still exists, so no cached listing of it is carried into the next test.
  void TearDown() override { system.ForgetCachedListings(); }
  Environment& system = SystemEnvironment();
  TempDir dir;
};

TEST_F(FileSystemTest, RenamesNeverReplaceAndLinksToo) {
  WriteFile(dir / "0001.tmp", "packet");
  WriteFile(dir / "taken.pkt", "taken");
  // Both paths are matched without regard to case: 0001.TMP leads to 0001.tmp, and TAKEN.pkt below
  // counts as taken although only taken.pkt is there.
  EXPECT_EQ(system.RenameNoReplace(dir / "0001.TMP", dir / "taken.pkt"), kErrorAlreadyExists);
  EXPECT_EQ(system.LinkNoReplace(dir / "0001.tmp", dir / "TAKEN.pkt"), kErrorAlreadyExists);
  EXPECT_EQ(system.LinkNoReplace(dir / "0001.tmp", dir / "second.pkt"), kNoError);
  // The link before this left 0001.tmp in place, so the rename still has a file to move, and
  // second.pkt goes on naming the same bytes.
  EXPECT_EQ(system.RenameNoReplace(dir / "0001.tmp", dir / "0001.pkt"), kNoError);
  EXPECT_EQ(ListDirectory(dir.path()), (std::vector<std::string>{"0001.pkt", "second.pkt", "taken.pkt"}));
  EXPECT_EQ(ReadFile(dir / "second.pkt"), "packet");
  EXPECT_EQ(system.RenameNoReplace(dir / "missing.tmp", dir / "0003.pkt"), kErrorFileNotFound);
  EXPECT_EQ(system.SyncDirectoryOf(dir / "0001.pkt"), kNoError);
  // The path names a file, but its directory is what gets synced; when that directory is missing,
  // the code is file not found, not path not found.
  EXPECT_EQ(system.SyncDirectoryOf(dir / "missing/0001.pkt"), kErrorFileNotFound);
}

TEST_F(FileSystemTest, RemoveAndCreateDirectory) {
  WriteFile(dir / "lastread", "");
  EXPECT_EQ(system.RemoveFile(dir / "LASTREAD"), kNoError);
  EXPECT_FALSE(FileExistsOnDisk(dir / "lastread"));
  // A missing last name and a missing directory above it give different codes, here and on the
  // next line.
  EXPECT_EQ(system.RemoveFile(dir / "LASTREAD"), kErrorFileNotFound);
  EXPECT_EQ(system.RemoveFile(dir / "no/such"), kErrorPathNotFound);

  EXPECT_EQ(system.MakeDirectory(dir / "Out"), kNoError);
  EXPECT_EQ(system.MakeDirectory(dir / "OUT"), kErrorAlreadyExists);  // in another case
  EXPECT_EQ(system.MakeDirectory(dir / "no/such"), kErrorPathNotFound);
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"Out"});
}

// Asked as an ordinary user, since the permissions never stop root (a root
// run drops to nobody in a child, whose exit code carries the answer).
TEST_F(FileSystemTest, AccessIsAskedWithoutOpeningAnything) {
  // The child may run as nobody and has to pass through this directory to reach the entries. The
  // modes below are set by chmod as well, because the umask cuts those given at creation: 0777
  // under 022 becomes 0755.
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  WriteFile(dir / "Data.SQD", "");
  ASSERT_EQ(chmod((dir / "Data.SQD").c_str(), 0666), 0);
  WriteFile(dir / "locked.sqd", "");
  ASSERT_EQ(chmod((dir / "locked.sqd").c_str(), 0444), 0);
  ASSERT_EQ(mkdir((dir / "open").c_str(), 0777), 0);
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
    // The group goes first, since a process that has given up root may no longer change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    int wrong = 0;
    // Each case shifts the earlier answers up one bit. If only the third of the five is wrong, the
    // result is binary 00100, or 4; all five wrong give 31, which fits an exit code and stays
    // clear of 100.
    for (const auto& c : cases) wrong = wrong * 2 + (system.MayAccess(dir / c.name, c.access) != c.allowed);
    // _exit runs no destructors, so the child does not clean up the directory that the parent
    // still uses.
    _exit(wrong);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a bit per case, the first highest; 100: nobody not taken";
}

TEST_F(FileSystemTest, ANameLeadsToAFileToNothingOrToWhatCannotBeTold) {
  WriteFile(dir / "Packet.tmp", "bytes");
  std::unique_ptr<File> file;
  ASSERT_EQ(system.OpenFile(dir / "Packet.tmp", kModeReadOnly, 0x3D40, file), kNoError);
  FileIdentity held, named;
  // One identity comes from the open file, the other from looking up a name; they are equal only
  // while the name leads to that very file. The copy further down has the same bytes and still
  // differs.
  ASSERT_EQ(file->Identity(held), kNoError);
  EXPECT_EQ(system.LookUpFile(dir / "PACKET.TMP", named), PathState::kPresent);
  EXPECT_EQ(named, held);
  EXPECT_EQ(system.LookUpFile(dir / "other.tmp", named), PathState::kAbsent);
  // With its directory missing, the name is reported as unknown rather than absent, so a caller
  // cannot take this for proof that the file is gone.
  EXPECT_EQ(system.LookUpFile(dir / "missing/packet.tmp", named), PathState::kUnknown);
  WriteFile(dir / "copy", "bytes");
  EXPECT_EQ(system.LookUpFile(dir / "copy", named), PathState::kPresent);
  EXPECT_NE(named, held);
}

TEST_F(FileSystemTest, ARelativePathStartsFromTheWorkingDirectory) {
  ASSERT_EQ(::mkdir((dir / "Out").c_str(), 0755), 0);
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  const std::string relative = system.AbsolutePath("out\\0000abcd.tmp");
  const std::string absolute = system.AbsolutePath(dir / "out/x.tmp");
  // The old working directory is restored before the results are checked, so that a failed check
  // does not leave later tests in this one.
  ASSERT_EQ(::chdir(previous), 0);
  char real[PATH_MAX];
  // The working directory is reported with symbolic links resolved, so the relative result is
  // compared with the real path, while the absolute one keeps the directory as it was given.
  ASSERT_NE(::realpath(dir.path().c_str(), real), nullptr);
  EXPECT_EQ(relative, std::string(real) + "/Out/0000abcd.tmp");
  EXPECT_EQ(absolute, dir / "Out/x.tmp");
}

}  // namespace
}  // namespace quorvex::platform
