#include "platform/posix/posix_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/heap_counter.h"
#include "platform/posix/posix_errors.h"
#include "support/test_support.h"

namespace quorvex::platform {
namespace {

using testing::TempDir;
using testing::WriteFile;

class ResolvePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetDirectoryListings();
    ASSERT_EQ(::mkdir((dir / "Mail").c_str(), 0755), 0);
    WriteFile(dir / "Mail/reports.sqd", "x");
    WriteFile(dir / "Mail/lastread", "exact");
    WriteFile(dir / "Mail/LASTREAD", "upper");
  }
  void TearDown() override { ForgetDirectoryListings(); }

  std::string In(std::string_view rest) const { return dir.path() + std::string(rest); }

  TempDir dir;
};

TEST_F(ResolvePathTest, FindsNamesCaseInsensitivelyWithEitherSeparator) {
  struct Case {
    std::string_view written, resolved;
  } cases[] = {
      {"/Mail/reports.sqd", "/Mail/reports.sqd"},     // exists as written
      {"/MAIL/Reports.SQD", "/Mail/reports.sqd"},     // every component resolved
      {"\\mail\\REPORTS.sqd", "/Mail/reports.sqd"},   // backslashes are separators
      {"/mail/lastread", "/Mail/lastread"},           // exact name wins over LASTREAD
      {"/mail/LASTREAD", "/Mail/LASTREAD"},           // and the other way round
      {"/mail/LastRead", "/Mail/LASTREAD"},           // neither exact: always the same one
      {"/mail/NewFile.PKT", "/Mail/NewFile.PKT"},     // a name to create keeps its case
      {"/Missing/Sub/File", "/Missing/Sub/File"},     // below a missing directory: as written
      {"/mail/", "/Mail/"},                           // a trailing separator stays
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePath(In(c.written)), In(c.resolved)) << c.written;
}

TEST_F(ResolvePathTest, RelativePathsResolveAgainstTheWorkingDirectory) {
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  const std::string resolved = ResolvePath("MAIL\\REPORTS.SQD");
  ASSERT_EQ(::chdir(previous), 0);
  EXPECT_EQ(resolved, "Mail/reports.sqd");
}

TEST_F(ResolvePathTest, ListingIsReadAgainOnAMissAndWhenItsAnswerIsGone) {
  EXPECT_EQ(ResolvePath(In("/mail/A.TXT")), In("/Mail/A.TXT"));  // the listing is cached now
  WriteFile(dir / "Mail/a.txt", "");
  EXPECT_EQ(ResolvePath(In("/mail/A.TXT")), In("/Mail/a.txt"));

  ASSERT_EQ(::unlink((dir / "Mail/a.txt").c_str()), 0);
  WriteFile(dir / "Mail/A.txt", "");
  EXPECT_EQ(ResolvePath(In("/mail/A.TXT")), In("/Mail/A.txt"));
}

// The first look in a directory, such as for a journal that is not there,
// keeps no name but the one it sought, however many the directory holds; a
// look for another name keeps every name, so that many misses cost one
// listing. Each name kept takes heap blocks.
TEST_F(ResolvePathTest, AFirstLookSeeksOneNameAndASecondKeepsEveryName) {
  for (int i = 0; i < 200; ++i) WriteFile(dir / ("Mail/" + std::to_string(i) + ".msg"), "");
  const auto blocksOf = [&](std::string_view written, std::string_view resolved) {
    const std::int64_t before = HeapBlocksAllocated();
    EXPECT_EQ(ResolvePath(In(written)), In(resolved));
    return HeapBlocksAllocated() - before;
  };
  EXPECT_LT(blocksOf("/Mail/marks.jnl", "/Mail/marks.jnl"), 20);  // the one name sought
  EXPECT_LT(blocksOf("/Mail/MARKS.JNL", "/Mail/MARKS.JNL"), 20);  // known to be missing
  EXPECT_GT(blocksOf("/Mail/7.MSG", "/Mail/7.msg"), 200);         // another name: every name kept
  EXPECT_LT(blocksOf("/Mail/8.MSG", "/Mail/8.msg"), 20);          // found among them
}

TEST_F(ResolvePathTest, ForgettingListingsReleasesAllTheirMemory) {
  for (int i = 0; i < 200; ++i) WriteFile(dir / ("Mail/" + std::to_string(i) + ".msg"), "");
  const std::int64_t before = HeapBytesInUse();
  EXPECT_FALSE(ResolvePath(In("/MAIL/7.MSG")).empty());
  EXPECT_GT(HeapBytesInUse(), before);
  ForgetDirectoryListings();
  EXPECT_EQ(HeapBytesInUse(), before);
}

TEST(ErrorOfErrnoTest, GivesTheDosAndWin32Codes) {
  TempDir dir;
  WriteFile(dir / "file", "");
  struct Case {
    int err;
    std::string path;
    SystemError ofPath, alone;  // with the path, without it
  } cases[] = {
      {ENOENT, dir / "missing.tpl", 2, 2},        // file not found
      {ENOENT, dir / "nodir/missing.tpl", 3, 2},  // path not found
      {ENOENT, "missing.tpl", 2, 2},              // no directory part at all
      {ENOTDIR, dir / "file/x", 3, 3},
      {EACCES, dir / "file", 5, 5},
      {EPERM, dir / "file", 5, 5},
      {EROFS, dir / "file", 5, 5},
      {EISDIR, dir.path(), 5, 5},
      {EMFILE, dir / "file", 4, 4},
      {ENFILE, dir / "file", 4, 4},
      {EEXIST, dir / "file", 183, 183},
      {ENOSPC, dir / "file", 112, 112},
      {EFBIG, dir / "file", 223, 223},
      {EIO, dir / "file", 1117, 1117},
      {ELOOP, dir / "file", 31, 31},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathErrorOfErrno(c.err, c.path), c.ofPath) << c.path << " errno " << c.err;
    EXPECT_EQ(ErrorOfErrno(c.err), c.alone) << "errno " << c.err;
  }
  ForgetDirectoryListings();
}

}  // namespace
}  // namespace quorvex::platform
