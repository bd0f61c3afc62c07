// The calls of the Windows environment itself: names and their codes, the
// listing matched on long names only, absolute paths, the lock of a *.MSG
// directory and the clock.

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "support/test_support.h"

namespace quorvex::platform {
namespace {

using testing::ListDirectory;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Works on the system environment directly, in a fresh directory for each test.
class WindowsEnvironmentTest : public ::testing::Test {
 protected:
  // Expects the listing to succeed even when nothing matches, so it suits only patterns whose
  // directory exists; a missing directory is checked by a direct call.
  std::vector<std::string> Names(const std::string& pattern) {
    std::vector<DirectoryEntry> entries;
    EXPECT_EQ(system.ListDirectory(pattern, entries), kNoError) << pattern;
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
    return names;
  }

  Environment& system = SystemEnvironment();
  TempDir dir;
};

TEST_F(WindowsEnvironmentTest, OpensGiveTheSystemsOwnCodes) {
  WriteFile(dir / "plain", "");
  // A new file refused because the name exists gives kErrorFileExists, whereas the renames and
  // links below give kErrorAlreadyExists. The name differs in case from the file on disk and is
  // refused all the same.
  struct Case {
    std::string path;
    int mode;
    SystemError code;
  } cases[] = {
      {dir / "missing", kModeReadOnly, kErrorFileNotFound},
      {dir / "no\\such", kModeReadWrite, kErrorPathNotFound},
      {dir.path(), kModeReadOnly, kErrorAccessDenied},  // a directory is no file
      {"NUL", kModeReadOnly, kErrorAccessDenied},        // nor is a device
      {dir / "PLAIN", kModeCreateNew, kErrorFileExists},
      {"", kModeReadOnly, kErrorFileNotFound},
      {dir / "plain", 9, kErrorInvalidParameter},
  };
  for (const Case& c : cases) {
    std::unique_ptr<File> file;
    EXPECT_EQ(system.OpenFile(c.path, c.mode, 0x3D42, file), c.code) << c.path;
    // A failed open must leave the caller's pointer empty, whatever the code.
    EXPECT_EQ(file, nullptr) << c.path;
  }
}

TEST_F(WindowsEnvironmentTest, FilesMoveWholeTransfersAtTheirOffsets) {
  std::unique_ptr<File> file;
  ASSERT_EQ(system.OpenFile(dir / "data", kModeCreate, 0x3C00, file), kNoError);
  // Writing at offset 4 of an empty file extends it, and the next write fills the first four
  // bytes, giving "headtail". The two calls show that each transfer goes by its own offset and not
  // by where the last one ended.
  ASSERT_EQ(file->WriteAt(4, "tail", 4), kNoError);
  ASSERT_EQ(file->WriteAt(0, "head", 4), kNoError);
  char bytes[16] = {};
  std::size_t got = 0;
  // Sixteen bytes are asked for at offset 2 of an eight-byte file, so six arrive and the call
  // still succeeds; the count in got is what tells a short read.
  ASSERT_EQ(file->ReadAt(2, bytes, sizeof bytes, got), kNoError);
  EXPECT_EQ(std::string(bytes, got), "adtail");  // fewer only at the end
  // Cutting to six bytes leaves "headta", which is read back by name once the file is closed.
  ASSERT_EQ(file->Truncate(6), kNoError);
  std::int64_t size = 0;
  ASSERT_EQ(file->Size(size), kNoError);
  EXPECT_EQ(size, 6);
  EXPECT_EQ(file->ReadAt(-1, bytes, 1, got), kErrorNegativeSeek);
  EXPECT_EQ(file->Sync(), kNoError);
  EXPECT_EQ(file->TryLockFirstByte(), kNoError);
  EXPECT_EQ(file->TryLockFirstByte(), kErrorLockViolation);  // a lock never enters twice
  FileIdentity held, named;
  ASSERT_EQ(file->Identity(held), kNoError);
  // The name in capitals leads to the file held open, so both identities must be equal.
  EXPECT_EQ(system.LookUpFile(dir / "DATA", named), PathState::kPresent);
  EXPECT_EQ(held, named);
  EXPECT_EQ(file->Close(), kNoError);
  // A closed File stays a valid object, and its calls report an invalid handle.
  EXPECT_EQ(file->Sync(), kErrorInvalidHandle);
  EXPECT_EQ(ReadFile(dir / "data"), "headta");
  EXPECT_EQ(system.LookUpFile(dir / "gone", named), PathState::kAbsent);
  // Only the last name missing means absent; a missing directory leaves the answer unknown.
  EXPECT_EQ(system.LookUpFile(dir / "no/gone", named), PathState::kUnknown);
}

TEST_F(WindowsEnvironmentTest, RenamesNeverReplace) {
  WriteFile(dir / "0001.tmp", "packet");
  WriteFile(dir / "taken.pkt", "taken");
  // The source is found in another case, so the refusal comes from the taken target and not from a
  // missing source. The bytes of taken.pkt are read below to show that neither attempt touched
  // them.
  EXPECT_EQ(system.RenameNoReplace(dir / "0001.TMP", dir / "taken.pkt"), kErrorAlreadyExists);
  EXPECT_EQ(system.LinkNoReplace(dir / "0001.tmp", dir / "TAKEN.pkt"), kErrorAlreadyExists);
  EXPECT_EQ(system.RenameNoReplace(dir / "0001.tmp", dir / "0001.pkt"), kNoError);
  EXPECT_EQ(system.SyncDirectoryOf(dir / "0001.pkt"), kNoError);
  EXPECT_EQ(ListDirectory(dir.path()), (std::vector<std::string>{"0001.pkt", "taken.pkt"}));
  EXPECT_EQ(ReadFile(dir / "taken.pkt"), "taken");
  EXPECT_EQ(system.RenameNoReplace(dir / "missing.tmp", dir / "0003.pkt"), kErrorFileNotFound);
  EXPECT_EQ(system.MakeDirectory(dir / "Out"), kNoError);
  EXPECT_EQ(system.MakeDirectory(dir / "OUT"), kErrorAlreadyExists);
  EXPECT_EQ(system.RemoveFile(dir / "0001.PKT"), kNoError);
  EXPECT_EQ(system.RemoveFile(dir / "0001.pkt"), kErrorFileNotFound);
}

// The system also matches the 8.3 alias of a long name ("1.msgx" is
// "1~1.MSG" or the like); a listing matches the long names alone, in order.
TEST_F(WindowsEnvironmentTest, AListingMatchesLongNamesOnlyAndSortsThem) {
  // The files are made out of order so that the sorting shows.
  for (const char* name : {"2.msg", "10.MSG", "1.msgx", "1.msg", "readme.txt"}) WriteFile(dir / name, "x");
  // Names sort as text, not as numbers: "1.msg" precedes "10.MSG" because a dot sorts before a
  // zero, and both precede "2.msg".
  EXPECT_EQ(Names(dir / "*.MSG"), (std::vector<std::string>{"1.msg", "10.MSG", "2.msg"}));
  // The directory's own entry matches "*.*" and sorts before the files.
  EXPECT_EQ(Names(dir / "*.*").front(), ".");
  EXPECT_EQ(Names(dir / "README.TXT"), std::vector<std::string>{"readme.txt"});  // no wildcard: the one name
  // A plain name that is not there gives an empty list without an error, but a missing directory,
  // below, is an error.
  EXPECT_TRUE(Names(dir / "missing.msg").empty());
  std::vector<DirectoryEntry> entries;
  EXPECT_EQ(system.ListDirectory(dir / "missing\\*.msg", entries), kErrorPathNotFound);
}

TEST_F(WindowsEnvironmentTest, EntriesCarryTheSystemsAttributes) {
  WriteFile(dir / "1.msg", "four");
  // Windows refuses to delete a read-only file, so the last line of the test sets the attributes
  // back to normal.
  ASSERT_TRUE(::SetFileAttributesA((dir / "1.msg").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(testing::MakeTestDirectory(dir / "sub"));
  std::uint32_t attributes = 0;
  ASSERT_EQ(system.PathAttributes(dir / "1.MSG", attributes), kNoError);
  EXPECT_EQ(attributes, kAttrArchive | kAttrReadOnly | kAttrHidden);
  ASSERT_EQ(system.PathAttributes(dir / "sub", attributes), kNoError);
  EXPECT_EQ(attributes, kAttrDirectory);
  DirectoryEntry entry;
  ASSERT_EQ(system.EntryDetails(dir / "1.msg", entry), kNoError);
  EXPECT_EQ(entry.size, 4u);
  // A DOS time stamp keeps the years since 1980 in its top seven bits, which the shift leaves
  // alone: 2024 gives 44.
  EXPECT_NE(entry.dosTime >> 25, 0u);  // a year after 1980
  ::SetFileAttributesA((dir / "1.msg").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsEnvironmentTest, AbsolutePathsKeepDrivesAndUncNamesAsWritten) {
  // Forward slashes come back as they are, not turned into backslashes.
  EXPECT_EQ(system.AbsolutePath("C:/fido/out"), "C:/fido/out");
  EXPECT_EQ(system.AbsolutePath("\\\\server\\fido\\out"), "\\\\server\\fido\\out");
  char current[MAX_PATH];
  ASSERT_NE(::GetCurrentDirectoryA(MAX_PATH, current), 0u);
  const std::string relative = system.AbsolutePath("out\\0001.tmp");
  // The current directory ends in a backslash only at the root of a drive: "C:\" takes the
  // relative path directly, while "C:\fido" needs a separator first.
  EXPECT_EQ(relative, std::string(current) + (std::string(current).back() == '\\' ? "" : "\\") + "out\\0001.tmp");
}

// The lock file is hidden, held by one at a time, and goes with its holder.
TEST_F(WindowsEnvironmentTest, ADirectoryIsHeldByOneAtATimeAndItsLockFileGoesWithIt) {
  std::unique_ptr<HeldLock> first, second;
  ASSERT_EQ(system.TryLockDirectory(dir.path(), first), kNoError);
  std::uint32_t attributes = 0;
  ASSERT_EQ(system.PathAttributes(dir / "quorvex.lck", attributes), kNoError);
  EXPECT_NE(attributes & kAttrHidden, 0u);
  // The trailing slash names the same directory, so the second attempt meets the first lock. It
  // must also leave its pointer empty.
  EXPECT_EQ(system.TryLockDirectory(dir.path() + "/", second), kErrorLockViolation);
  EXPECT_EQ(second, nullptr);
  // Letting go of the holder releases the lock and removes the file, so the lookup that follows
  // finds nothing and the directory can be taken again.
  first.reset();
  EXPECT_EQ(system.PathAttributes(dir / "quorvex.lck", attributes), kErrorFileNotFound);
  EXPECT_EQ(system.TryLockDirectory(dir.path(), second), kNoError);
  EXPECT_EQ(system.TryLockDirectory(dir / "missing", first), kErrorPathNotFound);
}

TEST(WindowsClockTest, ReadsLocalTimeWithItsOffsetFromUtc) {
  SYSTEMTIME local, utc;
  ::GetLocalTime(&local);
  ::GetSystemTime(&utc);
  const ClockReading now = SystemEnvironment().Now();
  EXPECT_EQ(now.year, local.wYear);
  EXPECT_EQ(now.day, local.wDay);
  EXPECT_GE(now.hundredths, 0);
  EXPECT_LE(now.hundredths, 99);
  // Local time minus UTC, to the minute.
  FILETIME localTicks, utcTicks;
  ASSERT_TRUE(::SystemTimeToFileTime(&local, &localTicks) && ::SystemTimeToFileTime(&utc, &utcTicks));
  // Joins the two 32-bit halves of a FILETIME, which counts units of 100 ns. The high half is
  // widened before the shift, since a 32-bit value cannot be shifted by 32.
  const auto ticks = [](const FILETIME& t) {
    return static_cast<std::int64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
  };
  // A minute has 600,000,000 such units. The two clocks were read one after the other, so at UTC+2
  // the difference may come to 119.9999 minutes; rounding gives 120, where cutting off the
  // fraction would give 119.
  const int minutesApart = static_cast<int>(std::llround((ticks(localTicks) - ticks(utcTicks)) / 600'000'000.0));
  EXPECT_EQ(now.utcOffsetMinutes, minutesApart);
}

}  // namespace
}  // namespace quorvex::platform
