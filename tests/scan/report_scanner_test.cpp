// One report source at a time, as the driver runs it: which messages are
// reports, what they yield, how the digest is cooked, and when the reports
// are marked.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fido/buffered_file.h"
#include "report_scanner_fixture.h"
#include "scan/mark_journal.h"
#include "support/fault_environment.h"

namespace quorvex::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(ReportScanTest, AnUnreadableMessageIsReportedAndTheWalkGoesOn) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  WriteFile(MessagePath(2), "");
  WriteFile(MessagePath(3), BuildMsgFile(FastEchoReport("")).substr(0, kMsgHeaderSize - 1));
  AddMessage(4, FastEchoReport("Created RU.TWO 2:5020/2\r"));
  blocks.item = {"@name"};

  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), ScanStart() + Creation("RU.ONE", "2:5020/1.0") + "unable to open message #2, rc=#00001002\r\n" +
                                "unable to open message #3, rc=#00001002\r\n" + Creation("RU.TWO", "2:5020/2.0") +
                                "cooking 2 item(s)... cooked\r\n" + PacketLines());
  EXPECT_EQ(DigestLines(), (Lines{"RU.ONE", "RU.TWO"}));
  EXPECT_EQ(SubjectOf(1), kFastEchoMarked);
  EXPECT_EQ(SubjectOf(4), kFastEchoMarked);
  EXPECT_EQ(ReadFile(MessagePath(2)), "");
}

class MarkFaultTest : public ReportScanTest, public ::testing::WithParamInterface<Faults> {};

TEST_P(MarkFaultTest, AFailedMarkIsReportedAfterThePacketAndTheOtherReportsAreStillMarked) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  AddMessage(2, FastEchoReport("Created RU.TWO 2:5020/2\r"));
  AddMessage(3, FastEchoReport("Created RU.THREE 2:5020/3\r"));
  const std::string second = ReadFile(MessagePath(2));
  Faults faults = GetParam();
  faults.pathSuffix = "/2.msg";
  const FaultEnvironment failing(faults);
  blocks.item = {"@name"};

  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), ScanStart() + Creation("RU.ONE", "2:5020/1.0") + Creation("RU.TWO", "2:5020/2.0") +
                                Creation("RU.THREE", "2:5020/3.0") + "cooking 3 item(s)... cooked\r\n" +
                                PacketLines() + "unable to write message 2, rc=#00001004\r\n");
  EXPECT_EQ(DigestLines(), (Lines{"RU.ONE", "RU.THREE", "RU.TWO"}));
  EXPECT_EQ(SubjectOf(1), kFastEchoMarked);
  EXPECT_EQ(SubjectOf(3), kFastEchoMarked);
  EXPECT_EQ(ReadFile(MessagePath(2)), second);
}

// The write of the mark refused.
INSTANTIATE_TEST_SUITE_P(Write, MarkFaultTest, ::testing::Values(Faults{.call = Call::kWrite, .nth = 1}));

// The text of a report is read once its header says it is one; a read that
// fails then is the message's open failing, and that report stays unmarked.
// (A text longer than a block read ahead needs a read of its own.)
TEST_F(ReportScanTest, AReportWhoseTextCannotBeReadIsReportedAndLeftAlone) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  AddMessage(2, FastEchoReport("Created RU.TWO 2:5020/2\r" + std::string(kReadAheadSize, '.') + "\r"));
  const std::string second = ReadFile(MessagePath(2));
  const FaultEnvironment faults(Faults{.call = Call::kRead, .nth = 2, .fromThenOn = false, .pathSuffix = "/2.msg"});
  blocks.item = {"@name"};

  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), ScanStart() + Creation("RU.ONE", "2:5020/1.0") +
                                "unable to open message #2, rc=#00001002\r\n"
                                "cooking 1 item(s)... cooked\r\n" + PacketLines());
  EXPECT_EQ(SubjectOf(1), kFastEchoMarked);
  EXPECT_EQ(ReadFile(MessagePath(2)), second);
}

// A maintenance run renumbers the area while the packet is written, as a
// pack does: every file moves down by one. What is now under a report's number
// is some other message, and none of them is marked.
TEST_F(ReportScanTest, AnAreaRenumberedBeforeTheMarksKeepsEveryMessageAsItIs) {
  AddMessage(1, Report("Ivan", "Hello", "chat\r"));
  AddMessage(2, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  AddMessage(3, FastEchoReport("Created RU.TWO 2:5020/2\r"));
  AddMessage(4, Report("Petr", "Bye", "more chat\r"));
  FaultEnvironment watched(Faults{.pathSuffix = ".tmp"});
  watched.onCall = [this](Call call, int, std::string_view) {
    if (call != Call::kOpen) return;
    std::filesystem::remove(MessagePath(1));
    for (int n = 2; n <= 4; ++n) std::filesystem::rename(MessagePath(n), MessagePath(n - 1));
  };
  blocks.item = {"@name"};
  std::vector<std::string> files;
  for (int n = 2; n <= 4; ++n) files.push_back(ReadFile(MessagePath(n)));

  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), ScanStart() + Creation("RU.ONE", "2:5020/1.0") + Creation("RU.TWO", "2:5020/2.0") +
                                "cooking 2 item(s)... cooked\r\n" + PacketLines() +
                                "unable to write message 2, rc=#00001004\r\n"
                                "unable to write message 3, rc=#00001004\r\n");
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(ReadFile(MessagePath(n)), files[n - 1]) << n;
}

// The same file under two numbers is read twice, but marked once.
TEST_F(ReportScanTest, AReportUnderTwoNumbersIsMarkedOnce) {
  AddMessage(2, AllfixReport("Name    LINKED\r"));
  ASSERT_EQ(::link(MessagePath(2).c_str(), MessagePath(5).c_str()), 0);
  blocks.item = {"@name"};

  Scan(ScannerKind::Allfix);
  EXPECT_EQ(console.text(), ScanStart() + "cooking 1 item(s)... cooked\r\n" + PacketLines() +
                                "unable to write message 5, rc=#00001004\r\n");
  EXPECT_EQ(SubjectOf(5), kAllfixMarked);
}

TEST_F(ReportScanTest, CookAnswersWhetherTheReportsMayBeMarked) {
  struct Case {
    const char* what;
    std::string text;
    const char* destination;
    bool marks, packet;
    std::string console;
  } cases[] = {
      {"a complete packet", "Created RU.ONE 2:5020/1\r", "out/", true, true, " byte(s).\r\n"},
      {"a packet that cannot be created", "Created RU.ONE 2:5020/1\r", "missing/", false, false,
       "unable to create, rc=#FFFFFFFE\r\n"},
      {"nothing to cook", "No Created line\r", "missing/", true, false, "nothing to cook\r\n"},
  };
  blocks.item = {"@name"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddMessage(1, FastEchoReport(c.text));
    run.settings.destinationDir = ShortString(dir / c.destination);
    run.digestWritten = false;
    console.Clear();

    Scan(ScannerKind::FastEcho);
    EXPECT_EQ(run.digestWritten, c.packet);
    EXPECT_EQ(SubjectOf(1), c.marks ? kFastEchoMarked : FastEchoReport("").subject);
    const std::string& text = console.text();
    ASSERT_GE(text.size(), c.console.size());
    EXPECT_EQ(text.substr(text.size() - c.console.size()), c.console);
  }
  EXPECT_EQ(Packets().size(), 1u);
}

// The journal names the reports before the temporary file exists, says
// that it exists before a byte of the packet is written, and goes once the
// reports are marked.
TEST_F(ReportScanTest, TheJournalOfTheMarksIsWrittenBeforeThePacketAndGoesAfterTheMarks) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  AddMessage(2, FastEchoReport("Created RU.TWO 2:5020/2\r"));
  const std::string journalPath = dir / "reports/marks.jnl";
  std::vector<std::string> seen;
  FaultEnvironment watched;
  watched.onCall = [&](Call call, int, std::string_view name) {
    if (call != Call::kOpen) return;
    PendingMarks pending;
    // The journal itself is read through this environment too.
    const JournalReading reading =
        name.ends_with(".jnl") ? JournalReading::kNone : ReadMarkJournal(journalPath, Profile::os2, pending);
    if (name.ends_with(".tmp")) {
      const bool named = pending.tempPath == name;
      seen.push_back(reading == JournalReading::kRead && !pending.armed && pending.reports.size() == 2 && named
                         ? "pending"
                         : "no journal before the packet");
    }
    if (name.ends_with("/2.msg") && reading == JournalReading::kRead) {
      seen.push_back(pending.armed && !FileExistsOnDisk(pending.tempPath) ? "armed" : "not armed at the marks");
    }
  };
  blocks.item = {"@name"};
  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(seen, (std::vector<std::string>{"pending", "armed"}));
  EXPECT_EQ(SubjectOf(2), kFastEchoMarked);
  EXPECT_FALSE(FileExistsOnDisk(journalPath));
}

// A journal that cannot be written keeps the packet from being made at all:
// it could not be told afterwards whether the packet went out.
TEST_F(ReportScanTest, WithoutAJournalNoPacketIsMade) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  const std::string journalPath = dir / "reports/marks.jnl";
  ASSERT_EQ(mkdir(journalPath.c_str(), 0755), 0);
  blocks.item = {"@name"};
  Scan(ScannerKind::FastEcho);
  const std::string& text = console.text();
  ASSERT_NE(text.find("producing "), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.find(".pkt...\r\n") + 9), "unable to write \"" + journalPath + "\", rc=#FFFFFFFE\r\n");
  EXPECT_TRUE(Packets().empty());
  EXPECT_EQ(SubjectOf(1), FastEchoReport("").subject);
}

// A packet that fails on its way takes its journal with it, and leaves
// neither a temporary file nor a mark.
TEST_F(ReportScanTest, AFailedPacketLeavesNoJournal) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  blocks.item = {"@name"};
  for (const Call call : {Call::kWrite, Call::kSync, Call::kClose, Call::kRename}) {
    const FaultEnvironment faults(Faults{.call = call, .nth = 1, .pathSuffix = ".tmp"});
    console.Clear();
    Scan(ScannerKind::FastEcho);
    EXPECT_NE(console.text().find("unable to write, rc=#FFFFFFFC\r\n"), std::string::npos) << console.text();
    EXPECT_TRUE(Packets().empty());
    EXPECT_EQ(ListDirectory(dir / "reports"), std::vector<std::string>{"1.msg"});
    EXPECT_EQ(SubjectOf(1), FastEchoReport("").subject);
  }
}

// A listing that fails (no descriptor left, a failing disk) is no empty
// area: the source ends as one that cannot be opened, and its reports wait.
TEST_F(ReportScanTest, AnAreaWhoseListingCannotBeReadIsNotTakenForAnEmptyOne) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  const FaultEnvironment failing(Faults{.call = Call::kList, .nth = 1, .pathSuffix = "*.MSG"});
  blocks.item = {"@name"};
  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), ScanStart() + "WTF? unable to open this fucked messagebase... ough...\r\n");
  EXPECT_EQ(SubjectOf(1), FastEchoReport("").subject);
}

TEST_F(ReportScanTest, ItemsComeOutInUnsignedByteOrderAndTheFirstOfANameWins) {
  AddMessage(1, FastEchoReport("Created b 1:1/1\rCreated \x80\xE0 1:1/2\rCreated AB 1:1/3\rCreated a 1:1/4\r"));
  AddMessage(2, FastEchoReport("Created \xFF 1:1/5\rCreated A 1:1/6\rCreated B 1:1/7\rCreated AB 2:2/2\r"
                               "Created b 2:2/3\rCreated ABC 1:1/8\r"));
  blocks.item = {"@name @by"};

  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(DigestLines(), (Lines{"A 1:1/6.0", "AB 1:1/3.0", "ABC 1:1/8.0", "B 1:1/7.0", "a 1:1/4.0", "b 1:1/1.0",
                                  "\x80\xE0 1:1/2.0", "\xFF 1:1/5.0"}));
}

TEST_F(ReportScanTest, AllfixLabelsTakeTheirValueFromTheNinthCharacter) {
  AddMessage(1, Report("xxALLFIXyy", "New file echo auto-added", "Name    ONE\r"));
  AddMessage(2, AllfixReport("Names   TWO\rComments Second\rDestination /srv\rGroups  G2\r"));
  AddMessage(3, AllfixReport("Name    THREE\rComment\rDest    \rGroup   G3\rGroup\r"));
  AddMessage(4, AllfixReport("Name    FOUR\rComment last line is the label\rSystems:\r"));
  AddMessage(5, AllfixReport("Name    FIVE\rSystems: not the label\rSystems:\rName    NOT.TAKEN\r"));
  blocks.item = {"@name|@comment|@dest|@group|@systems"};

  Scan(ScannerKind::Allfix);
  EXPECT_EQ(console.text(), ScanStart() + "cooking 5 item(s)... cooked\r\n" + PacketLines());
  EXPECT_EQ(DigestLines(), (Lines{"FIVE||||Name    NOT.TAKEN", "FOUR|last line is the label|||", "ONE||||",
                                  "THREE||||", "TWO| Second|ion /srv|G2|"}));
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(SubjectOf(n), kAllfixMarked) << n;
}

// A report's text comes from another system. A field command applied to the
// reader's variable itself expands the value as a template line, so a comment
// that reads like a command runs (here it turns @pad into a variable for the
// rest of the digest); through a variable of the template's own, assigned
// unexpanded, the value is substituted as text and runs nothing.
TEST_F(ReportScanTest, ReportTextRunsNoCommandThroughAnAssignedVariable) {
  const auto addReports = [this] {
    AddMessage(1, AllfixReport("Name    ONE\rComment @assign @pad gone\r"));
    AddMessage(2, AllfixReport("Name    TWO\rComment plain\r"));
  };
  addReports();
  blocks.item = {"@pad @comment 20", "[@comment]"};
  Scan(ScannerKind::Allfix);
  EXPECT_EQ(DigestLines(), (Lines{"[                    ]", "gone plain 20", "[plain]"}));

  std::filesystem::remove_all(dir / "out");
  std::filesystem::create_directory(dir / "out");
  addReports();
  blocks.item = {"@assign @c @comment", "@pad @c 20", "[@c]"};
  Scan(ScannerKind::Allfix);
  EXPECT_EQ(DigestLines(), (Lines{"[@assign @pad gone   ]", "[plain               ]"}));
}

// A control byte of a report would make a kludge of a digest line that starts
// with the value, or reach the sysop's terminal: every one is a space.
TEST_F(ReportScanTest, ControlBytesOfReportValuesBecomeSpaces) {
  AddMessage(1, FastEchoReport("Created \x01REPLY: 2:5020/1\r"));
  AddMessage(2, AllfixReport("Name    \x01" "AREA:X\rComment \x1b[2Jtab\there\rSystems:\r\x01PATH: 1\r"));
  blocks.item = {"@name|@by"};
  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), ScanStart() + Creation(" REPLY:", "2:5020/1.0") + "cooking 1 item(s)... cooked\r\n" +
                                PacketLines());
  EXPECT_EQ(DigestLines(), (Lines{" REPLY:|2:5020/1.0"}));

  std::filesystem::remove_all(dir / "out");
  std::filesystem::create_directory(dir / "out");
  blocks.item = {"@name|@comment|@systems"};
  Scan(ScannerKind::Allfix);
  EXPECT_EQ(DigestLines(), (Lines{" AREA:X| [2Jtab here| PATH: 1"}));
}

TEST_F(ReportScanTest, FastEchoCreatedLinesCarryTheAddressWithinOneReportOnly) {
  const char* const notFastEcho[] = {"FastEcho 1.46", "FastEchoX", " FastEcho", "FastEcho "};
  int number = 1;
  for (const char* from : notFastEcho) {
    AddMessage(number++, Report(from, "Area database update information", "Created RU.NOT 2:5020/9\r"));
  }
  AddMessage(number++, FastEchoReport("Created RU.TWICE 2:5020/52.3\rCreated RU.TWICE 1:1/1\rCreated RU.BARE\r"));
  AddMessage(number++, FastEchoReport("Created RU.FIRST\r"));
  blocks.item = {"@name @by"};

  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), ScanStart() + Creation("RU.TWICE", "2:5020/52.3") + Creation("RU.TWICE", "1:1/1.0") +
                                Creation("RU.BARE", "1:1/1.0") + Creation("RU.FIRST", "0:0/0.0") +
                                "cooking 3 item(s)... cooked\r\n" + PacketLines());
  EXPECT_EQ(DigestLines(), (Lines{"RU.BARE 1:1/1.0", "RU.FIRST 0:0/0.0", "RU.TWICE 2:5020/52.3"}));
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(SubjectOf(n), "Area database update information") << notFastEcho[n - 1];
}

TEST_F(ReportScanTest, ATemplateWithoutItemLinesStillCooksItsHeaderAndFooter) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\rCreated RU.TWO 2:5020/2\r"));
  blocks.header = {"Head"};
  blocks.footer = {"Foot"};

  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), ScanStart() + Creation("RU.ONE", "2:5020/1.0") + Creation("RU.TWO", "2:5020/2.0") +
                                "cooking 2 item(s)... cooked\r\n" + PacketLines());
  EXPECT_EQ(DigestLines(), (Lines{"Head", "Foot"}));
}

TEST_F(ReportScanTest, CommandLinesAddNoLineAndTheExpandedSubjectIsKept) {
  AddMessage(1, FastEchoReport("Created RU.C 2:5020/3\rCreated RU.A 2:5020/1\rCreated RU.B 2:5020/2\r"));
  blocks.header = {"@assign @seen >", "Total @count", "@nothing", "@assign @what areas"};
  blocks.item = {"@addf @seen x", "@name"};
  blocks.footer = {"@seen after @name", "@destroy @seen", "@seen"};
  run.settings.msgSubject = "@count new @what";

  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(DigestLines(), (Lines{"Total 3", "", "RU.A", "RU.B", "RU.C", ">xxx after RU.C", "@seen"}));
  EXPECT_EQ(run.settings.msgSubject, "3 new areas");
  EXPECT_EQ(OnlyDigest().subject, "3 new areas");
}

// The sign-off that closes each part is the footer's own, expanded; footer
// lines of other kinds stay in the last part alone.
TEST_F(ReportScanTest, EveryPartOfASplitDigestEndsWithTheExpandedSignOff) {
  std::string report;
  for (int i = 0; i < 300; ++i) report += "Created RU.AREA" + std::to_string(1000 + i) + " 2:5020/1\r";
  AddMessage(1, FastEchoReport(report));
  blocks.item = {"@assign @tag @name", "@pad @tag 70", " @tag"};
  blocks.footer = {"Bye", "@assign @robot Robot", "--- Quorvex@os", " * Origin: @robot (@originaddress)"};

  Scan(ScannerKind::FastEcho);
  ASSERT_EQ(Packets().size(), 1u);
  Packet packet;
  ASSERT_TRUE(ParsePacket(ReadFile(dir / ("out/" + Packets()[0])), packet));
  ASSERT_EQ(packet.messages.size(), 2u);
  const Lines first = packet.messages[0].Lines();
  const Lines last = packet.messages[1].Lines();
  EXPECT_EQ(Lines(first.end() - 3, first.end()),
            (Lines{" RU.AREA1226" + std::string(59, ' '), "--- Quorvex/os2", " * Origin: Robot (2:5020/1)"}));
  EXPECT_EQ(Lines(last.end() - 4, last.end()),
            (Lines{" RU.AREA1299" + std::string(59, ' '), "Bye", "--- Quorvex/os2", " * Origin: Robot (2:5020/1)"}));
}

TEST_F(ReportScanTest, TheDestinationIsCompletedFromTheOriginButNeverItsPoint) {
  struct Case {
    const char* name;
    bool qualifies;
    std::uint16_t origNode, destNet, destNode;
    std::string kludges;
  } cases[] = {
      {"HEADER.ONLY", true, 9999, 0, 0, ""},
      {"OWN.MSGID", true, 0, 0, 0, "\x01MSGID: 2:5020/9999 1234abcd\r"},
      {"ZONE.FROM.MSGID", true, 9999, 5020, 9999, "\x01MSGID: 2:5020/9999 1234abcd\r"},
      {"MSGID.WITH.POINT", false, 0, 0, 0, "\x01MSGID: 2:5020/9999.5 1234abcd\r"},
      {"OTHER.NODE", false, 9999, 0, 1, ""},
  };
  int number = 1;
  for (const Case& c : cases) {
    MsgFile m = AllfixReport(c.kludges + "Name    " + c.name + "\r");
    m.origNode = c.origNode;
    m.destNet = c.destNet;
    m.destNode = c.destNode;
    AddMessage(number++, m);
  }
  blocks.item = {"@name"};

  Scan(ScannerKind::Allfix);
  EXPECT_EQ(DigestLines(), (Lines{"HEADER.ONLY", "OWN.MSGID", "ZONE.FROM.MSGID"}));
  number = 1;
  for (const Case& c : cases) {
    EXPECT_EQ(SubjectOf(number++), c.qualifies ? kAllfixMarked : "New file echo auto-added") << c.name;
  }
}

}  // namespace
}  // namespace quorvex::testing
