// The journal of pending marks: where it lives, what it holds, and how it
// reads when a run stopped anywhere in its writing.

#include "scan/mark_journal.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/environment.h"
#include "support/test_support.h"

namespace quorvex::testing {
namespace {

std::vector<FoundReport> Reports() {
  return {
      {2, {"FastEcho", "SysOp", "Area database update information", 0x12345678}},
      {7, {"ALLFIX v4.47", "SysOp", "New file echo auto-added", 0xCAFEF00D}},
      {61439, {ShortString(255, 'f'), "", ShortString(255, 's'), 0}},
  };
}

class JournalTest : public ::testing::Test {
 protected:
  ~JournalTest() override { platform::CurrentEnvironment().ForgetCachedListings(); }
  // A journal of the reports whose temporary file is "out/0000abcd.tmp",
  // made, and armed when asked.
  std::string Written(bool armed) {
    WriteFile(temp, "");
    MarkJournal journal(ShortString(path), Profile::os2, reports);
    EXPECT_TRUE(journal.Begin(temp));
    if (armed) {
      EXPECT_TRUE(journal.Arm());
    }
    return ReadFile(path);
  }
  JournalReading Read() { return ReadMarkJournal(path, Profile::os2, pending); }

  TempDir dir;
  const std::string path = dir / "reports.jnl";
  const std::string temp = dir / "0000abcd.tmp";
  const std::vector<FoundReport> reports = Reports();
  PendingMarks pending;
};

TEST(JournalPath, BesideTheAreaUnderANameNoTosserTakes) {
  EXPECT_EQ(MarkJournalPath("M/fido/reports"), "/fido/reports/marks.jnl");
  EXPECT_EQ(MarkJournalPath("*c:\\fido\\reports\\"), "c:\\fido\\reports\\marks.jnl");
  EXPECT_EQ(MarkJournalPath("S/fido/reports"), "/fido/reports.jnl");
  EXPECT_EQ(MarkJournalPath("j/fido/reports."), "/fido/reports.jnl");
  EXPECT_EQ(MarkJournalPath("X/fido/reports"), "");
}

TEST_F(JournalTest, ItNamesTheTemporaryFileAndEveryReportAndThenThatTheFileExists) {
  EXPECT_EQ(Read(), JournalReading::kNone);
  const std::string pendingOnly = Written(false);
  ASSERT_EQ(Read(), JournalReading::kRead);
  EXPECT_FALSE(pending.armed);
  EXPECT_EQ(pending.tempPath, temp);
  EXPECT_EQ(pending.reports, reports);
  EXPECT_EQ(pending.pendingSize, pendingOnly.size());

  const std::string armed = Written(true);
  EXPECT_EQ(armed.substr(0, pendingOnly.size()), pendingOnly);
  ASSERT_EQ(Read(), JournalReading::kRead);
  EXPECT_TRUE(pending.armed);
  FileIdentity identity;
  ASSERT_EQ(LookUpFile(temp, identity), PathState::kPresent);
  EXPECT_EQ(pending.temp, identity);
  EXPECT_EQ(pending.reports, reports);
}

// A relative name is kept as the absolute one, so a run started in another
// directory looks for the same file.
TEST_F(JournalTest, TheTemporaryFileIsNamedFromTheRoot) {
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  {
    MarkJournal journal(ShortString(path), Profile::os2, reports);
    EXPECT_TRUE(journal.Begin("0000abcd.tmp"));
  }
  ASSERT_EQ(::chdir(previous), 0);
  ASSERT_EQ(Read(), JournalReading::kRead);
  EXPECT_EQ(pending.tempPath.front(), '/');
  EXPECT_TRUE(pending.tempPath.ends_with("/0000abcd.tmp"));
}

// Cut at every length, or with any byte changed: a first record that does
// not read whole tells nothing, and a second one that does not is none.
TEST_F(JournalTest, WhatDoesNotReadWholeCountsAsNeverWritten) {
  const std::size_t pendingSize = Written(false).size();
  const std::string armed = Written(true);
  for (std::size_t length = 0; length < armed.size(); ++length) {
    WriteFile(path, armed.substr(0, length));
    const JournalReading reading = Read();
    EXPECT_EQ(reading, length < pendingSize ? JournalReading::kDamaged : JournalReading::kRead) << length;
    EXPECT_FALSE(pending.armed) << length;
  }
  for (std::size_t at = 0; at < armed.size(); ++at) {
    std::string damaged = armed;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
    WriteFile(path, damaged);
    const JournalReading reading = Read();
    EXPECT_EQ(reading, at < pendingSize ? JournalReading::kDamaged : JournalReading::kRead) << at;
    EXPECT_FALSE(pending.armed) << at;
  }
  WriteFile(path, armed + "x");
  EXPECT_EQ(Read(), JournalReading::kRead);
  EXPECT_FALSE(pending.armed);
}

// Given up, the journal first stops saying the file exists, then the file
// goes, then the journal; one that cannot be cut goes first.
TEST_F(JournalTest, AnAbandonedPacketNeverLeavesTheJournalSayingItWentOut) {
  bool removed = false;
  const auto pendingSize = static_cast<std::uint32_t>(Written(false).size());
  Written(true);
  AbandonPacket(path, Profile::os2, pendingSize, [&] {
    ASSERT_EQ(Read(), JournalReading::kRead);
    EXPECT_FALSE(pending.armed);
    removed = true;
  });
  EXPECT_TRUE(removed);
  EXPECT_FALSE(FileExistsOnDisk(path));
}

}  // namespace
}  // namespace quorvex::testing
