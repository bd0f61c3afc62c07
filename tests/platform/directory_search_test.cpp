/*
 * Checks a DOS-style directory search over a real scratch directory: wildcard names, the attribute
 * mask, the details of an entry, and telling a failed listing from an empty one. First takes the
 * pattern and gives the first match, Next goes on from there, and Details fills in what the
 * listing alone does not tell, such as the read-only attribute. SetUp lays out files of several
 * kinds, and the tests spell paths in other letter cases and with backslashes, which must still
 * find them.
 */
#include "platform/directory_search.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/file_system.h"
#include "platform/paths.h"
#include "support/test_support.h"

namespace quorvex::platform {
namespace {

using testing::TempDir;
using testing::WriteFile;

// A missing directory and one without a match both come back as an empty list here; only Failed,
// which is not asked, tells them apart.
std::vector<std::string> Search(const std::string& pattern, std::uint32_t mask) {
  std::vector<std::string> names;
  DirectorySearch search;
  DirectoryEntry entry;
  for (bool found = search.First(pattern, mask, entry); found; found = search.Next(entry)) names.push_back(entry.name);
  search.Close();
  return names;
}

TEST(WildcardMatchTest, DosWildcardsIgnoringCase) {
  // A pattern has to account for the whole name: *a*b takes xaxxb but not xaxxbc. A ? stands for
  // exactly one character, and *.* also takes names without a dot, as in DOS.
  struct Case {
    std::string_view pattern, name;
    bool matches;
  } cases[] = {
      {"*.MSG", "1.msg", true},       {"*.MSG", "12.TXT", false},   {"*.msg", "1.MSG.bak", false},
      {"*.*", "noext", true},         {"*.*", ".", true},           {"*.*", "..", true},
      {"*", "anything.at.all", true}, {"?.msg", "1.msg", true},     {"?.msg", "12.msg", false},
      {"1?3*", "1a3", true},          {"1?3*", "1a", false},        {"*a*b", "xaxxb", true},
      {"*a*b", "xaxxbc", false},      {"REPORTS.SQD", "reports.sqd", true},
      {"", "", true},                 {"", "x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

class DirectorySearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir((dir / "Area").c_str(), 0755), 0);
    WriteFile(dir / "Area/1.msg", "one");
    WriteFile(dir / "Area/2.MSG", "two!");
    WriteFile(dir / "Area/12.TXT", "");
    WriteFile(dir / "Area/.3.msg", "");      // hidden
    WriteFile(dir / "Area/4.msg", "");
    ASSERT_EQ(::chmod((dir / "Area/4.msg").c_str(), 0444), 0);  // read-only
    ASSERT_EQ(::mkdir((dir / "Area/5.msg").c_str(), 0755), 0);  // a directory
    ASSERT_EQ(::mkfifo((dir / "Area/6.msg").c_str(), 0644), 0);  // neither file nor directory
    ASSERT_EQ(::mkdir((dir / "Empty").c_str(), 0755), 0);
  }
  void TearDown() override { ForgetDirectoryListings(); }

  TempDir dir;
};

TEST_F(DirectorySearchTest, AttributeMaskAdmitsOrdinaryFilesAndOnlyTheAskedForOthers) {
  const std::string pattern = dir.path() + "\\AREA\\*.MSG";
  // The mask adds kinds to the ordinary files: 0x02 lets in .3.msg, 0x10 the directory 5.msg, and
  // 6.msg shows up here only with 0x3F. 4.msg appears even with 0x00, so being read-only does not
  // keep a file out.
  struct Case {
    std::uint32_t mask;
    std::vector<std::string> names;
  } cases[] = {
      {0x00, {"1.msg", "2.MSG", "4.msg"}},
      {0x20, {"1.msg", "2.MSG", "4.msg"}},
      {0x21, {"1.msg", "2.MSG", "4.msg"}},
      {0x22, {".3.msg", "1.msg", "2.MSG", "4.msg"}},
      {0x30, {"1.msg", "2.MSG", "4.msg", "5.msg"}},
      {0x3F, {".3.msg", "1.msg", "2.MSG", "4.msg", "5.msg", "6.msg"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Search(pattern, c.mask), c.names) << "mask " << c.mask;
}

TEST_F(DirectorySearchTest, StarDotStarListsEveryNameWithDotEntries) {
  // 0x3F contains the directory bit 0x10, which lets . and .. through in an otherwise empty
  // directory; with 0x20 nothing is left.
  EXPECT_EQ(Search(dir / "Empty/*.*", 0x3F), (std::vector<std::string>{".", ".."}));
  EXPECT_TRUE(Search(dir / "Empty/*.*", 0x20).empty());
  EXPECT_TRUE(Search(dir / "Missing/*.*", 0x3F).empty());
  WriteFile(dir / "Empty/noext", "");
  // The same directory was searched before noext was written, so this search must not answer from
  // an older listing.
  EXPECT_EQ(Search(dir / "Empty/*.*", 0x20), (std::vector<std::string>{"noext"}));
}

TEST_F(DirectorySearchTest, AnEntryCarriesAttributesSizeAndPackedLocalTime) {
  std::tm local{};
  local.tm_year = 2023 - 1900;
  local.tm_mon = 4;  // May
  local.tm_mday = 17;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 31;
  local.tm_isdst = -1;
  const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "Area/2.MSG").c_str(), times, 0), 0);

  DirectorySearch search;
  DirectoryEntry entry;
  ASSERT_TRUE(search.First(dir / "area/2.msg", 0x20, entry));  // no wildcard: the one name
  EXPECT_EQ(entry.name, "2.MSG");
  ASSERT_TRUE(search.Details(entry));
  EXPECT_EQ(entry.attributes, kAttrArchive);
  EXPECT_EQ(entry.size, 4u);
  // Year since 1980, month and day take 7, 4 and 5 bits: 43, 5 and 17 give 0x56B1. The time packs
  // 13, 45 and 15 into 0x6DAF; seconds are halved, so 31 reads back as 30.
  const std::uint32_t date = (2023 - 1980) << 9 | 5 << 5 | 17;
  const std::uint32_t time = 13 << 11 | 45 << 5 | 31 / 2;
  EXPECT_EQ(entry.dosTime, date << 16 | time);
  EXPECT_FALSE(search.Next(entry));

  ASSERT_TRUE(search.First(dir / "Area/4.MSG", 0x21, entry));
  EXPECT_EQ(entry.attributes, kAttrArchive);  // the listing alone cannot tell
  ASSERT_TRUE(search.Details(entry));
  EXPECT_EQ(entry.attributes, kAttrArchive | kAttrReadOnly);
  ASSERT_TRUE(search.First(dir / "AREA", 0x10, entry));
  EXPECT_EQ(entry.name, "Area");
  EXPECT_EQ(entry.attributes, kAttrDirectory);
  EXPECT_FALSE(search.First(dir / "AREA", 0x20, entry));
  EXPECT_FALSE(search.First(dir / "Area/", 0x3F, entry));  // no name to look for
}

TEST_F(DirectorySearchTest, PathAttributesJudgeAsTheSearchDoes) {
  std::uint32_t attributes = 0;
  ASSERT_TRUE(PathAttributes(dir / "AREA/.3.MSG", attributes));
  EXPECT_EQ(attributes, kAttrArchive | kAttrHidden);
  ASSERT_TRUE(PathAttributes(dir / "area", attributes));
  EXPECT_EQ(attributes, kAttrDirectory);
  EXPECT_FALSE(PathAttributes(dir / "area/7.msg", attributes));
}

// A listing that cannot be read is a failure, not a directory without the
// names: a missing directory, and one opened with no descriptor left.
TEST_F(DirectorySearchTest, AListingThatCannotBeReadIsToldFromAnEmptyOne) {
  DirectorySearch search;
  DirectoryEntry entry;
  EXPECT_FALSE(search.First(dir / "Empty/*.msg", 0x21, entry));
  EXPECT_FALSE(search.Failed());
  EXPECT_FALSE(search.First(dir / "Missing/*.msg", 0x21, entry));
  EXPECT_TRUE(search.Failed());
  EXPECT_TRUE(search.First(dir / "Area/*.msg", 0x21, entry));
  EXPECT_FALSE(search.Failed());
  const int status = testing::RunInChild([&] {
    // dup gives the lowest free descriptor, so all below it are in use. With the soft limit set to
    // that number, say 5, only 0 to 4 are allowed and the next open fails. A child does this so
    // that the test process keeps its own limit.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 10;
    DirectorySearch starved;
    DirectoryEntry found;
    if (starved.First(dir / "Area/*.msg", 0x21, found)) return 1;
    return starved.Failed() ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: listed, 2: taken for an empty listing, 10: no limit";
}

}  // namespace
}  // namespace quorvex::platform
