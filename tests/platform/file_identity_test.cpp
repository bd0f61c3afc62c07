/*
 * Checks that a file is recognised by its identity and not by its name or content, and that
 * relative paths are made absolute from the working directory.
 */
#include "platform/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"
#include "support/test_support.h"

namespace quorvex::platform {
namespace {

using testing::TempDir;
using testing::WriteFile;

TEST(FileIdentityTest, ANameLeadsToAFileToNothingOrToWhatCannotBeTold) {
  TempDir dir;
  WriteFile(dir / "Packet.tmp", "bytes");
  const int fd = ::open((dir / "Packet.tmp").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  FileIdentity held, named;
  ASSERT_TRUE(IdentityOfDescriptor(fd, held));
  EXPECT_EQ(LookUpFile(dir / "PACKET.TMP", named), PathState::kPresent);
  EXPECT_EQ(named, held);
  EXPECT_EQ(LookUpFile(dir / "other.tmp", named), PathState::kAbsent);
  // With the parent directory missing the answer is kUnknown, not kAbsent, so it cannot be taken
  // as proof that the file is not there.
  EXPECT_EQ(LookUpFile(dir / "missing/packet.tmp", named), PathState::kUnknown);
  WriteFile(dir / "copy", "bytes");
  EXPECT_EQ(LookUpFile(dir / "copy", named), PathState::kPresent);
  EXPECT_NE(named, held);
  ::close(fd);
  ForgetDirectoryListings();
}

TEST(AbsolutePathTest, ARelativePathStartsFromTheWorkingDirectory) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "Out").c_str(), 0755), 0);
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  const std::string relative = AbsolutePath("out\\0000abcd.tmp");
  const std::string absolute = AbsolutePath(dir / "out/x.tmp");
  ASSERT_EQ(::chdir(previous), 0);
  char real[4096];
  // getcwd reports the working directory with symbolic links resolved, so the relative path is
  // compared with realpath; the absolute one keeps the spelling of dir.
  ASSERT_NE(::realpath(dir.path().c_str(), real), nullptr);
  EXPECT_EQ(relative, std::string(real) + "/Out/0000abcd.tmp");
  EXPECT_EQ(absolute, dir / "Out/x.tmp");
  ForgetDirectoryListings();
}

}  // namespace
}  // namespace quorvex::platform
