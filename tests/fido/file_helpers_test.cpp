// Whether directories and files are there, removing and making them.

#include "fido/file_helpers.h"

#include <gtest/gtest.h>

#include "platform/environment.h"
#include "support/test_support.h"

namespace quorvex {
namespace {

using testing::TempDir;
using testing::WriteFile;

// TearDown runs before the directory member is destroyed, so listings cached during a test are
// dropped while its directory still exists.
class FileHelpersTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::CurrentEnvironment().ForgetCachedListings(); }
  TempDir dir;
};

// A trailing slash or backslash is accepted, and letter case doesn't matter in any part below the
// test directory.
TEST_F(FileHelpersTest, ExistenceIgnoresLetterCase) {
  ASSERT_TRUE(testing::MakeTestDirectory(dir / "Empty"));
  EXPECT_TRUE(DirectoryExists(dir / "Empty/"));
  EXPECT_TRUE(DirectoryExists(dir / "EMPTY\\"));
  EXPECT_FALSE(DirectoryExists(dir / "Missing/"));

  WriteFile(dir / "Empty/LASTREAD", "");
  EXPECT_FALSE(DirectoryExists(dir / "Empty/LASTREAD"));  // a file is no directory
  EXPECT_FALSE(DirectoryExists(dir / "Empty/LASTREAD/"));
  EXPECT_TRUE(FileExists(dir / "empty/lastread"));
  // FileExists also answers true for a directory; the next test relies on this to check what it
  // made.
  EXPECT_TRUE(FileExists(dir / "empty"));
  EXPECT_FALSE(FileExists(dir / "empty/other"));
  EXPECT_TRUE(EraseFile(dir / "Empty/lastread"));
  // The removal must show at once, with no cached listing dropped by hand in between.
  EXPECT_FALSE(FileExists(dir / "empty/lastread"));
  EXPECT_FALSE(EraseFile(dir / "Empty/lastread"));
}

TEST_F(FileHelpersTest, MakeDirectoryDropsOneSeparator) {
  EXPECT_TRUE(MakeDirectory(dir / "out/"));
  EXPECT_TRUE(FileExists(dir / "out"));
  EXPECT_FALSE(MakeDirectory(dir / "out"));  // exists already
  EXPECT_TRUE(MakeDirectory(dir / "win\\"));
  EXPECT_TRUE(FileExists(dir / "win"));
  // Only the last part of a path is made; missing parents are a failure.
  EXPECT_FALSE(MakeDirectory(dir / "no/such/parent"));
  EXPECT_FALSE(MakeDirectory(""));
}

}  // namespace
}  // namespace quorvex
