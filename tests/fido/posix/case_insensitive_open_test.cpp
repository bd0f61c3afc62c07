// The buffered file over the case-insensitive resolution of POSIX paths:
// a name found whatever its letter case, and a file made under the name
// that exists in another case.

#include <gtest/gtest.h>

#include "fido/buffered_file.h"
#include "platform/environment.h"
#include "support/test_support.h"

namespace quorvex {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(CaseInsensitiveOpenTest, PathsResolveCaseInsensitivelyAndCreationUsesTheMatch) {
  const TempDir dir;
  WriteFile(dir / "reports.sqd", "old");
  {
    BufferedFile file(dir / "Reports.SQD", kModeCreate, Profile::os2);
    EXPECT_EQ(file.OpenedPath(), dir / "reports.sqd");
    file.Write("new", 3);
  }
  EXPECT_EQ(ReadFile(dir / "reports.sqd"), "new");
  EXPECT_EQ(testing::ListDirectory(dir.path()), std::vector<std::string>{"reports.sqd"});

  BufferedFile exclusive(dir / "REPORTS.sqd", kModeCreateNew, Profile::os2);
  EXPECT_EQ(exclusive.Status(), kStatusOpenError);
  EXPECT_EQ(exclusive.SystemErrorCode(), platform::kErrorFileExists);
  platform::SystemEnvironment().ForgetCachedListings();
}

}  // namespace
}  // namespace quorvex
