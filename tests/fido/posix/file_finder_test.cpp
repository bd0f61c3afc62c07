// The directory search over the POSIX environment's listings: wildcards,
// the attribute mask, the attributes, times and sizes of what it finds, and
// a listing that cannot be read.

#include "fido/file_finder.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "fido/file_helpers.h"
#include "platform/environment.h"
#include "support/test_support.h"

namespace quorvex {
namespace {

using platform::kAttrArchive;
using platform::kAttrDirectory;
using platform::kAttrHidden;
using platform::kAttrReadOnly;
using testing::TempDir;
using testing::WriteFile;

// The names found, in name order: the search gives them as the system lists them.
std::vector<std::string> Search(const std::string& pattern, std::uint16_t mask) {
  std::vector<std::string> names;
  FileFinder finder;
  // FindNext runs only after a find that succeeded, so a pattern without a match skips the loop
  // and gives an empty list. The name is copied out at once because the next find that succeeds
  // replaces it.
  for (bool found = finder.FindFirst(pattern, mask); found; found = finder.FindNext()) names.push_back(finder.name.str());
  finder.FindClose();
  // The sort compares bytes, and '.' (0x2E) comes before the digits, which is why .3.msg leads the
  // expected lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Builds a new tree for each test, with one entry of each kind the mask has to tell apart, so one
// pattern over Area shows what a mask admits.
class FileFinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::MakeTestDirectory(dir / "Area"));
    WriteFile(dir / "Area/1.msg", "one");
    WriteFile(dir / "Area/2.MSG", "two!");
    WriteFile(dir / "Area/12.TXT", "");
    WriteFile(dir / "Area/.3.msg", "");      // hidden
    WriteFile(dir / "Area/4.msg", "");
    // The file is written first and loses its write permission afterwards, so creating it does not
    // depend on the mode.
    ASSERT_EQ(::chmod((dir / "Area/4.msg").c_str(), 0444), 0);  // read-only
    ASSERT_TRUE(testing::MakeTestDirectory(dir / "Area/5.msg"));  // a directory
    ASSERT_EQ(::mkfifo((dir / "Area/6.msg").c_str(), 0644), 0);  // neither file nor directory
    ASSERT_TRUE(testing::MakeTestDirectory(dir / "Empty"));
  }
  // Runs while dir still exists, so no listing kept for this tree is left for the next test.
  void TearDown() override { platform::SystemEnvironment().ForgetCachedListings(); }

  TempDir dir;
};

TEST_F(FileFinderTest, AttributeMaskAdmitsOrdinaryFilesAndOnlyTheAskedForOthers) {
  // The pattern says AREA and uses backslashes while the directory is Area: the search has to
  // ignore case and accept both separators.
  const std::string pattern = dir.path() + "\\AREA\\*.MSG";
  // The read-only 4.msg comes even under 0x00, so the 0x01 and 0x20 bits filter nothing here. Bit
  // 0x02 adds the hidden .3.msg, 0x10 adds the directory 5.msg, and the fifo 6.msg appears only
  // under the full 0x3F.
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

TEST_F(FileFinderTest, StarDotStarListsEveryNameWithDotEntries) {
  // The dot entries count as directories: the full mask shows them and 0x20 does not.
  EXPECT_EQ(Search(dir / "Empty/*.*", 0x3F), (std::vector<std::string>{".", ".."}));
  EXPECT_TRUE(Search(dir / "Empty/*.*", 0x20).empty());
  EXPECT_TRUE(Search(dir / "Missing/*.*", 0x3F).empty());
  // The directory was searched just before, so an old listing must not answer for it now. The new
  // name has no dot, yet *.* has to match it.
  WriteFile(dir / "Empty/noext", "");
  EXPECT_EQ(Search(dir / "Empty/*.*", 0x20), (std::vector<std::string>{"noext"}));
}

TEST_F(FileFinderTest, AnEntryCarriesAttributesSizeAndPackedLocalTime) {
  std::tm local{};
  local.tm_year = 2023 - 1900;
  local.tm_mon = 4;  // May
  local.tm_mday = 17;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 31;
  // A negative value leaves it to mktime to work out whether summer time applies, so the file time
  // matches 13:45:31 in whatever zone the test runs.
  local.tm_isdst = -1;
  const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "Area/2.MSG").c_str(), times, 0), 0);

  FileFinder finder;
  ASSERT_TRUE(finder.FindFirst(dir / "area/2.msg", 0x20));  // no wildcard: the one name
  EXPECT_EQ(finder.name, "2.MSG");
  EXPECT_EQ(finder.Attr(), kAttrArchive);
  EXPECT_EQ(finder.Size(), 4u);
  // Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0: 43, 5 and 17 give
  // 0x56B1.
  const std::uint32_t date = (2023 - 1980) << 9 | 5 << 5 | 17;
  // Seconds are kept in steps of two, so 31 is stored as 15 and the odd second is lost: the word
  // is 0x6DAF.
  const std::uint32_t time = 13 << 11 | 45 << 5 | 31 / 2;
  EXPECT_EQ(finder.Time(), date << 16 | time);
  EXPECT_FALSE(finder.FindNext());
  EXPECT_EQ(finder.name, "2.MSG");  // a failed search leaves the fields

  std::vector<platform::DirectoryEntry> entries;
  ASSERT_EQ(platform::CurrentEnvironment().ListDirectory(dir / "Area/4.MSG", entries), 0u);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].attributes, kAttrArchive);  // the listing alone cannot tell
  // The read-only bit has to come from the finder, so code that uses the entries directly does not
  // see it.
  ASSERT_TRUE(finder.FindFirst(dir / "Area/4.MSG", 0x21));
  EXPECT_EQ(finder.Attr(), kAttrArchive | kAttrReadOnly);
  // A directory can be found by its plain name, but only with 0x10 in the mask; the same name
  // under 0x20 is refused below.
  ASSERT_TRUE(finder.FindFirst(dir / "AREA", 0x10));
  EXPECT_EQ(finder.name, "Area");
  EXPECT_EQ(finder.Attr(), kAttrDirectory);
  EXPECT_FALSE(finder.FindFirst(dir / "AREA", 0x20));
  EXPECT_FALSE(finder.FindFirst(dir / "Area/", 0x3F));  // no name to look for
}

TEST_F(FileFinderTest, PathAttributesJudgeAsTheSearchDoes) {
  platform::Environment& environment = platform::CurrentEnvironment();
  std::uint32_t attributes = 0;
  // A result of 0 means success and the attributes come back through the argument. The leading dot
  // gives the hidden bit, as in the search.
  ASSERT_EQ(environment.PathAttributes(dir / "AREA/.3.MSG", attributes), 0u);
  EXPECT_EQ(attributes, kAttrArchive | kAttrHidden);
  ASSERT_EQ(environment.PathAttributes(dir / "area", attributes), 0u);
  EXPECT_EQ(attributes, kAttrDirectory);
  EXPECT_EQ(environment.PathAttributes(dir / "area/7.msg", attributes), platform::kErrorFileNotFound);
  EXPECT_TRUE(FileExists(dir / "AREA/4.msg"));
  EXPECT_FALSE(FileExists(dir / "area/7.msg"));
}

// A listing that cannot be read is a failure, not a directory without the
// names: a missing directory, and one opened with no descriptor left.
TEST_F(FileFinderTest, AListingThatCannotBeReadIsToldFromAnEmptyOne) {
  // One finder serves all three searches, so the failure noted by the second has to be cleared by
  // the third.
  FileFinder finder;
  EXPECT_FALSE(finder.FindFirst(dir / "Empty/*.msg", 0x21));
  EXPECT_FALSE(finder.Failed());
  EXPECT_FALSE(finder.FindFirst(dir / "Missing/*.msg", 0x21));
  EXPECT_TRUE(finder.Failed());
  EXPECT_TRUE(finder.FindFirst(dir / "Area/*.msg", 0x21));
  EXPECT_FALSE(finder.Failed());
  // The limit holds for a whole process, so it is lowered in a child and the test process keeps
  // its own descriptors.
  const int status = testing::RunInChild([&] {
    // dup returns the lowest free number, which is the one the next open would get; closing it
    // frees that number again.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    // The limit is one above the highest number that may be handed out. With lowestFree as the
    // limit, descriptors already open stay usable but no new one can be opened.
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 10;
    FileFinder starved;
    if (starved.FindFirst(dir / "Area/*.msg", 0x21)) return 1;
    return starved.Failed() ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: listed, 2: taken for an empty listing, 10: no limit";
}

}  // namespace
}  // namespace quorvex
