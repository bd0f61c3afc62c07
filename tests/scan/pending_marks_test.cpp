// A run that finds the journal of a run stopped early: it tells from the
// journal and the temporary file whether that run's packet went out, marks
// what it announced or digests it again, and says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "msgbase/msg/fido_msg_base.h"
#include "report_scanner_fixture.h"
#include "scan/mark_journal.h"
#include "scan/packet_file.h"

namespace quorvex::testing {
namespace {

class PendingMarksTest : public ReportScanTest {
 protected:
  PendingMarksTest() {
    AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
    AddMessage(2, Report("Ivan", "Hello", "chat\r"));
    AddMessage(3, FastEchoReport("Created RU.TWO 2:5020/2\r"));
    blocks.item = {"@name"};
    std::filesystem::create_directory(dir / "old");
  }
  // The reports as a walk finds them.
  std::vector<FoundReport> Found(std::initializer_list<std::int32_t> numbers) {
    FidoMsgBase base(Profile::os2);
    EXPECT_TRUE(base.OpenArea(dir / "reports"));
    std::vector<FoundReport> found;
    for (std::int32_t number : numbers) {
      base.SeekMessage(number);
      EXPECT_TRUE(base.OpenMessage());
      found.push_back({number, FingerprintOf(base)});
    }
    return found;
  }
  // What a run stopped early leaves: the journal of reports 1 and 3 and,
  // once armed, a temporary file that exists.
  void LeaveJournal(bool armed) {
    WriteFile(temp, "packet");
    const std::vector<FoundReport> found = Found({1, 3});
    MarkJournal journal(ShortString(journalPath), Profile::os2, found);
    ASSERT_TRUE(journal.Begin(temp));
    if (armed) {
      ASSERT_TRUE(journal.Arm());
    }
  }
  std::string Cooked() const { return "cooking 2 item(s)... cooked\r\n" + PacketLines(); }

  const std::string journalPath = dir / "reports/marks.jnl";
  const std::string temp = dir / "old/0000abcd.tmp";
  const std::string published = dir / "old/0000abcd.pkt";
};

TEST_F(PendingMarksTest, WhatTheJournalAndTheTemporaryFileTellIsDone) {
  struct Case {
    const char* what;
    bool armed;
    std::function<void()> then;  // after the stopped run
    std::string said;                              // before the walk
    bool digested;                                 // else the reports were marked from the journal
  };
  const std::string resumed = "resuming marks of " + published + "...\r\n";
  const std::string dropped = "dropping unfinished " + temp + "\r\n";
  const Case cases[] = {
      {"the packet went out", true, [this] { std::filesystem::remove(temp); }, resumed, false},
      {"it went out, and a report was marked before the stop", true,
       [this] {
         std::filesystem::remove(temp);
         MsgFile marked = FastEchoReport("Created RU.ONE 2:5020/1\r");
         marked.subject += " [processed]";
         AddMessage(1, marked);
       },
       resumed, false},
      {"it went out, and another file has its old name", true,
       [this] {
         WriteFile(temp + ".new", "another packet");
         std::filesystem::rename(temp + ".new", temp);
       },
       resumed, false},
      {"the packet was being written", true, [] {}, dropped, true},
      {"the temporary file was just made", false, [] {}, dropped, true},
      {"the temporary file was not made yet", false, [this] { std::filesystem::remove(temp); },
       "", true},
      {"the journal was cut short", true,
       [this] { std::filesystem::resize_file(journalPath, 40); },
       "WTF? damaged journal \"" + journalPath + "\", nothing marked from it\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
    AddMessage(3, FastEchoReport("Created RU.TWO 2:5020/2\r"));
    std::filesystem::remove_all(dir / "out");
    std::filesystem::create_directory(dir / "out");
    LeaveJournal(c.armed);
    c.then();
    const std::string chat = ReadFile(MessagePath(2));
    const bool tempWasOurs = c.said == dropped;
    console.Clear();

    Scan(ScannerKind::FastEcho);
    const std::string creations = "encountered creation of area \"RU.ONE\" by 2:5020/1.0.\r\n"
                                  "encountered creation of area \"RU.TWO\" by 2:5020/2.0.\r\n";
    EXPECT_EQ(console.text(), ScanStart() + c.said + (c.digested ? creations + Cooked() : "nothing to cook\r\n"));
    EXPECT_EQ(SubjectOf(1), kFastEchoMarked);
    EXPECT_EQ(SubjectOf(3), kFastEchoMarked);
    EXPECT_EQ(ReadFile(MessagePath(2)), chat);
    EXPECT_EQ(Packets().size(), c.digested ? 1u : 0u);
    EXPECT_FALSE(FileExistsOnDisk(journalPath));
    if (tempWasOurs) {
      EXPECT_FALSE(FileExistsOnDisk(temp));
    }
  }
}

// A report the journal lists that a maintenance run took away since is
// passed over without a word; the others are marked.
TEST_F(PendingMarksTest, AReportGoneSinceIsPassedOver) {
  LeaveJournal(true);
  std::filesystem::remove(temp);
  std::filesystem::remove(MessagePath(3));
  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), ScanStart() + "resuming marks of " + published + "...\r\nnothing to cook\r\n");
  EXPECT_EQ(SubjectOf(1), kFastEchoMarked);
  EXPECT_EQ(ListDirectory(dir / "reports"), (std::vector<std::string>{"1.msg", "2.msg"}));
}

// Where the temporary file cannot be looked for, the journal stays and the
// source waits: a walk now would announce what may have gone out already.
TEST_F(PendingMarksTest, WhenItCannotBeToldTheReportsWait) {
  LeaveJournal(true);
  const std::string journal = ReadFile(journalPath);
  std::filesystem::remove_all(dir / "old");
  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), ScanStart() + "WTF? unable to tell whether " + published + " went out\r\n");
  EXPECT_EQ(SubjectOf(1), FastEchoReport("").subject);
  EXPECT_TRUE(Packets().empty());
  EXPECT_EQ(ReadFile(journalPath), journal);
}

}  // namespace
}  // namespace quorvex::testing
