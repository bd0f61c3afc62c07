#include "platform/file_system.h"

#include <sys/stat.h>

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

}  // namespace
}  // namespace quorvex::platform
