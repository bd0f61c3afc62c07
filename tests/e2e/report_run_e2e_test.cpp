/*
 * Runs the built program in a scratch directory holding report messages and templates, then checks
 * its console text, exit code, packets and the marks it leaves on the reports. The ReportRun
 * fixture supplies that directory: a test adds numbered messages, runs one or more templates over
 * them, then parses what appeared in out. The tests expect exit code 1 once a packet was written
 * and 0 when there was nothing to cook. A digested report gets a marked subject, which keeps later
 * runs from taking it again, so a test that runs twice must write its report anew.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/fixtures.h"
#include "support/report_fixtures.h"

namespace quorvex::testing {
namespace {

// The third line of a digest, after AREA and MSGID, as the os2 build signs it. The tests that name
// no program expect this tag too.
const char kPid[] = "\x01PID: Quorvex/os2 v1.2 FidoNet area digest cook.";

// An ordinary message whose sender and subject are not those of a robot's report. It stands among
// the reports to show that the run leaves it byte for byte as it was.
MsgFile Chat() {
  MsgFile m;
  m.from = "Ivan Petrov";
  m.to = "All";
  m.subject = "Hello";
  m.origNet = 5020;
  m.origNode = 52;
  m.text = "\x01MSGID: 2:5020/52 11111111\rJust chatting.\r";
  return m;
}

// The M before reports is a prefix to the directory name, and both directories are relative to the
// one the program runs in. The @assign and @pad lines only set variables and give no digest line;
// @rule is set in a header line and still holds its value in the footer.
const char kFastEchoTemplate[] =
    "source: Mreports\n"
    "destination-dir: out\n"
    "destination-pkt-source: 2:5020/9999.1\n"
    "destination-pkt-destination: 2:5020/52\n"
    "destination-pkt-password: ELK\n"
    "destination-msg-area: NEW.AREAS\n"
    "destination-msg-from-address: 2:5020/9999\n"
    "destination-msg-from-name: Area Robot\n"
    "destination-msg-to-name: All\n"
    "destination-msg-subject: @count new area(s)\n"
    "header: New areas:\n"
    "header: @assign @rule ----\n"
    "item: @assign @tag @name\n"
    "item: @pad @tag 16\n"
    "item: @tag by @by\n"
    "footer: @rule\n";

// Names no directory, packet address, password or sender, so it depends on a template run before
// it for those. Run alone it serves only where nothing gets cooked.
const char kAllfixTemplate[] =
    "source: Mreports\n"
    "destination-msg-area: NEW.FILES\n"
    "destination-msg-subject: Files: @count\n"
    "item: @name|@comment|@dest|@group|@systems\n";

// A report area in a scratch directory, the templates beside it.
class ReportRun : public ::testing::Test {
 protected:
  // The directories must exist before the run, since the templates refer to them. Each test gets a
  // new fixture and so starts with no messages and no packets.
  ReportRun() {
    testing::MakeTestDirectory(dir / "reports");
    testing::MakeTestDirectory(dir / "out");
    WriteFile(dir / "fe.tpl", kFastEchoTemplate);
    WriteFile(dir / "af.tpl", kAllfixTemplate);
  }
  // Writing to a number already in use replaces that message, and with it any mark a run left
  // there.
  void AddMessage(int number, const MsgFile& m) { WriteFile(MessagePath(number), BuildMsgFile(m)); }
  std::string MessagePath(int number) { return dir / ("reports/" + std::to_string(number) + ".msg"); }
  // Packet names are serials that change from run to run, so tests list the directory instead of
  // expecting a name.
  std::vector<std::string> Packets() { return ListDirectory(dir / "out"); }
  // A packet that cannot be parsed fails the test but does not stop it, so callers should check
  // the message count before they index into messages.
  Packet ReadPacket(const std::string& name) {
    Packet p;
    EXPECT_TRUE(ParsePacket(ReadFile(dir / ("out/" + name)), p)) << name;
    return p;
  }
  TempDir dir;
};

TEST_F(ReportRun, FastEchoReportsBecomeOneDigestAndAreMarked) {
  AddMessage(1, Chat());
  // The address .7 takes its missing parts from the address before it: after 2:5020/1042.3 it
  // becomes 2:5020/1042.7. The lower-case line and the bare Created announce nothing.
  AddMessage(2, FastEchoReport("Area database update information\r\rCreated RU.LINUX 2:5020/52\r"
                               "Created RU.FIDO.HISTORY 2:5020/1042.3\r   Created MO.GAMES .7\r"
                               "created lower 2:5020/1\rCreated\r--- FastEcho\r"));
  // Number 3 is left out, so the walk has a gap to cross. RU.LINUX comes a second time with
  // another creator: it is announced on the console, but the digest keeps the first, 2:5020/52.
  AddMessage(4, FastEchoReport("Created RU.COMPRESS 2:5030/15\rCreated RU.LINUX 1:1/1\r"));
  const std::string untouchedChat = ReadFile(MessagePath(1));
  const std::string report2 = ReadFile(MessagePath(2));

  ProcessResult r = RunQuorvex(dir.path(), {"fastecho:fe.tpl"});
  // Checked before the console text, because the expected text below needs the packet's name to
  // read its size.
  ASSERT_EQ(Packets().size(), 1u);
  const std::string name = Packets()[0];
  EXPECT_EQ(r.exitCode, 1);
  // Five areas are encountered but four items cooked, as the second RU.LINUX is dropped. The
  // template has sixteen lines and the parsing line sixteen dots.
  EXPECT_EQ(MaskedPacketNames(r.output), kBanner + "parsing \"fe.tpl\"................parsed.\r\n" +
                                  "hmm.. time to scan \"Mreports\"...\r\n"
                                  "encountered creation of area \"RU.LINUX\" by 2:5020/52.0.\r\n"
                                  "encountered creation of area \"RU.FIDO.HISTORY\" by 2:5020/1042.3.\r\n"
                                  "encountered creation of area \"MO.GAMES\" by 2:5020/1042.7.\r\n"
                                  "encountered creation of area \"RU.COMPRESS\" by 2:5030/15.0.\r\n"
                                  "encountered creation of area \"RU.LINUX\" by 1:1/1.0.\r\n"
                                  "cooking 4 item(s)... cooked\r\n"
                                  "producing out/SERIAL.pkt...\r\n" +
                                  FinishedLine(ReadFile(dir / ("out/" + name)).size()) + "\r\n" + EndOfRun());

  Packet p = ReadPacket(name);
  ASSERT_EQ(p.messages.size(), 1u);
  const PacketMessage& m = p.messages[0];
  EXPECT_EQ(m.to, "All");
  EXPECT_EQ(m.from, "Area Robot");
  EXPECT_EQ(m.subject, "4 new area(s)");
  std::vector<std::string> lines = m.Lines();
  // AREA, MSGID and PID, one header line, four items and one footer line make nine.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "AREA:NEW.AREAS");
  // The control character, "MSGID: ", the eleven characters of the address and a space make 1 + 7
  // + 11 + 1 = 20, so the serial starts at offset 20.
  EXPECT_EQ(lines[1].substr(0, 20), "\x01MSGID: 2:5020/9999 ");
  EXPECT_TRUE(IsSerial(lines[1].substr(20))) << lines[1];
  EXPECT_EQ(lines[2], kPid);
  EXPECT_EQ(lines[3], "New areas:");
  // The tag is padded to 16 columns and the template adds a space, so "by" starts at column 17
  // whatever the tag's length. The items come sorted by tag, not in the order of the reports.
  EXPECT_EQ(lines[4], "MO.GAMES         by 2:5020/1042.7");
  EXPECT_EQ(lines[5], "RU.COMPRESS      by 2:5030/15.0");
  EXPECT_EQ(lines[6], "RU.FIDO.HISTORY  by 2:5020/1042.3");
  EXPECT_EQ(lines[7], "RU.LINUX         by 2:5020/52.0");
  EXPECT_EQ(lines[8], "----");
  EXPECT_EQ(GetLe16(p.header, 50), 1u);  // origin point
  // The password field is eight bytes wide, filled up with zeros; the explicit length keeps those
  // zeros in the expected string.
  EXPECT_EQ(p.header.substr(26, 8), std::string("ELK\0\0\0\0\0", 8));

  // Only the subject field of each report changed.
  EXPECT_EQ(ReadFile(MessagePath(1)), untouchedChat);
  // The marked subject is laid over the same number of bytes at its offset, so the file keeps its
  // length and every other byte must match the report as first written.
  std::string marked = report2;
  marked.replace(kMsgSubjectOffset, kFastEchoMarked.size(), kFastEchoMarked);
  EXPECT_EQ(ReadFile(MessagePath(2)), marked);
}

// Started with standard output closed, the run's console lines go nowhere:
// neither into the report it marks nor into the packet it writes.
TEST_F(ReportRun, AClosedStandardOutputNeverLandsInAFile) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  std::string marked = ReadFile(MessagePath(1));
  marked.replace(kMsgSubjectOffset, kFastEchoMarked.size(), kFastEchoMarked);
  // The last argument closes standard output. On POSIX systems a newly opened file gets the lowest
  // free descriptor, so without a precaution a report or packet could become descriptor 1 and
  // receive the console text.
  const ProcessResult r = RunProcess(BuiltProgram("quorvex-os2"), {"fastecho:fe.tpl"}, dir.path(), true);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(ReadFile(MessagePath(1)), marked);
  ASSERT_EQ(Packets().size(), 1u);
  const Packet packet = ReadPacket(Packets()[0]);
  ASSERT_EQ(packet.messages.size(), 1u);
  EXPECT_EQ(packet.messages[0].Lines().at(3), "New areas:");
  EXPECT_EQ(GetLe16(packet.header, 18), 2u);  // the packet type
}

// Damaged files among the reports: each bad message is reported with its
// code and the walk goes on; every good report is digested and marked.
TEST_F(ReportRun, DamagedMessagesAreReportedAndTheRestDigested) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  WriteFile(MessagePath(2), "");                                  // empty
  WriteFile(MessagePath(3), std::string(kMsgHeaderSize - 1, 'x'));  // shorter than a header
  // resize_file needs an existing file, so an empty one is made first and then stretched without
  // writing 3 GB of data.
  WriteFile(MessagePath(4), "");
  std::filesystem::resize_file(MessagePath(4), 3'000'000'000LL);  // claims 3 GB
  // The file is long enough to hold a header, so no error is reported for it, but its fields match
  // no report: its Created line is not announced and the file stays unchanged.
  std::string garbage(kMsgHeaderSize, '\xFF');
  WriteFile(MessagePath(5), garbage + "Created RU.NOT 2:5020/9\r");  // no report's header
  ASSERT_TRUE(testing::MakeTestDirectory(dir / "reports/6.msg"));      // no message at all
  AddMessage(7, FastEchoReport("Created RU.TWO 2:5020/2\r"));

  const ProcessResult r = RunQuorvex(dir.path(), {"fastecho:fe.tpl"});
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(Packets().size(), 1u);
  // Messages 2, 3 and 4 fail with the same code, while the garbage in 5 and the directory 6.msg
  // leave no line at all.
  EXPECT_EQ(MaskedPacketNames(r.output), kBanner + "parsing \"fe.tpl\"................parsed.\r\n" +
                                  "hmm.. time to scan \"Mreports\"...\r\n"
                                  "encountered creation of area \"RU.ONE\" by 2:5020/1.0.\r\n"
                                  "unable to open message #2, rc=#00001002\r\n"
                                  "unable to open message #3, rc=#00001002\r\n"
                                  "unable to open message #4, rc=#00001002\r\n"
                                  "encountered creation of area \"RU.TWO\" by 2:5020/2.0.\r\n"
                                  "cooking 2 item(s)... cooked\r\n"
                                  "producing out/SERIAL.pkt...\r\n" +
                                  FinishedLine(ReadFile(dir / ("out/" + Packets()[0])).size()) + "\r\n" + EndOfRun());
  EXPECT_EQ(MsgSubject(ReadFile(MessagePath(1))), kFastEchoMarked);
  EXPECT_EQ(MsgSubject(ReadFile(MessagePath(7))), kFastEchoMarked);
  EXPECT_EQ(ReadFile(MessagePath(5)), garbage + "Created RU.NOT 2:5020/9\r");
}

// The same with Squish and JAM areas, whose lock holds a base file open for
// writing: a run with standard output closed leaves the areas exactly as a
// run with it open does, and its packets whole.
TEST(ClosedOutput, SquishAndJamAreasAreMarkedAsWithAnOpenOutput) {
  const std::filesystem::path examples = std::string(QUORVEX_SOURCE_DIR) + "/examples";
  const std::vector<std::string> args = {"fastecho:squish.tpl", "allfix:jam.tpl"};
  TempDir runs[2];
  for (bool closed : {false, true}) {
    // A run marks the areas it reads, so each gets its own fresh copy; index 0 is the run with
    // open output, 1 the closed one.
    const TempDir& dir = runs[closed];
    for (const char* entry : {"squish", "jam", "squish.tpl", "jam.tpl"}) {
      std::filesystem::copy(examples / entry, dir / entry, std::filesystem::copy_options::recursive);
    }
    std::filesystem::create_directory(dir / "out");
    const ProcessResult r = RunProcess(BuiltProgram("quorvex-os2"), args, dir.path(), closed);
    EXPECT_EQ(r.exitCode, 1) << closed;
    EXPECT_EQ(r.errors, "");
    const std::vector<std::string> packets = ListDirectory(dir / "out");
    ASSERT_EQ(packets.size(), 2u) << closed;
    for (const std::string& name : packets) {
      Packet packet;
      EXPECT_TRUE(ParsePacket(ReadFile(dir / ("out/" + name)), packet)) << name;
      EXPECT_EQ(packet.messages.size(), 1u) << name;
    }
  }
  for (const char* file : {"squish/reports.sqd", "squish/reports.sqi", "jam/reports.jhr", "jam/reports.jdx",
                           "jam/reports.jdt"}) {
    EXPECT_EQ(ReadFile(runs[1] / file), ReadFile(runs[0] / file)) << file;
  }
}

TEST_F(ReportRun, AllfixFieldsAndSettingsCarriedOverFromTheFirstTemplate) {
  // The later line "Names   SECOND" is taken as a name too and replaces LINUXSRC, so this report's
  // item is called SECOND and keeps the fields read before it.
  AddMessage(3, AllfixReport("Name    LINUXSRC\rComment Kernel sources\rDest    /srv/linux\rGroup   UNIX\r"
                             "Systems:\r2:5020/52 2:5020/1042\rNames   SECOND\r"));
  AddMessage(5, AllfixReport("Name    SECOND\rComment dropped: the first report of a name wins\r"));
  // A report without a name still gives an item, with an empty name that sorts first.
  AddMessage(6, AllfixReport("Comment no name at all\rSystems:"));
  AddMessage(7, FastEchoReport("Created RU.ONE 2:5020/1\r"));

  ProcessResult r = RunQuorvex(dir.path(), {"fastecho:fe.tpl", "allfix:af.tpl"});
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(Packets().size(), 2u);
  std::vector<Packet> packets{ReadPacket(Packets()[0]), ReadPacket(Packets()[1])};
  // Serial names do not tell which template wrote which packet, so the subject decides: two items
  // are left after the second SECOND is dropped.
  const Packet& files = packets[0].messages[0].subject == "Files: 2" ? packets[0] : packets[1];
  ASSERT_EQ(files.messages.size(), 1u);
  const PacketMessage& m = files.messages[0];
  EXPECT_EQ(m.from, "Area Robot");  // from the first template
  EXPECT_EQ(files.header.substr(26, 8), std::string("ELK\0\0\0\0\0", 8));
  std::vector<std::string> lines = m.Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "AREA:NEW.FILES");
  EXPECT_EQ(lines[3], "|no name at all|||");
  EXPECT_EQ(lines[4], "SECOND|Kernel sources|/srv/linux|UNIX|2:5020/52 2:5020/1042");
  // Every qualifying report is marked, also the one whose item was dropped.
  for (int n : {3, 5, 6}) {
    EXPECT_EQ(MsgSubject(ReadFile(MessagePath(n))), kAllfixMarked) << n;
  }
}

TEST_F(ReportRun, MessagesThatAreNotReportsAreLeftAlone) {
  struct Case {
    const char* what;
    MsgFile message;
  };
  std::vector<Case> cases;
  // Each case starts from a report that would qualify and changes one thing, so that one thing
  // must be what rules it out.
  auto allfix = [](auto change) {
    MsgFile m = AllfixReport("Name    X\r");
    change(m);
    return m;
  };
  cases.push_back({"mixed-case ALLFIX", allfix([](MsgFile& m) { m.from = "AllFix"; })});
  cases.push_back({"trailing space", allfix([](MsgFile& m) { m.subject += " "; })});
  cases.push_back({"already marked", allfix([](MsgFile& m) { m.subject += " [processed]"; })});
  // INTL gives the destination first and then the origin, so this report comes from 2:5030/1 and
  // goes to 2:5020/9999.
  cases.push_back({"addresses differ", allfix([](MsgFile& m) {
                     m.text = "\x01INTL 2:5020/9999 2:5030/1\r" + m.text;
                   })});
  cases.push_back({"origin with a point", allfix([](MsgFile& m) {
                     m.text = "\x01MSGID: 2:5020/9999.5 12345678\r" + m.text;
                   })});
  cases.push_back({"FastEcho with other case", [] {
                     MsgFile m = FastEchoReport("Created RU.X 2:5020/1\r");
                     m.from = "Fastecho";
                     return m;
                   }()});
  int number = 1;
  for (const Case& c : cases) AddMessage(number++, c.message);
  std::vector<std::string> before;
  for (int n = 1; n < number; ++n) before.push_back(ReadFile(MessagePath(n)));

  // Both readers pass over all the messages, so each case must be refused by the other robot's
  // reader as well as its own.
  for (const char* arg : {"allfix:af.tpl", "fastecho:fe.tpl"}) {
    ProcessResult r = RunQuorvex(dir.path(), {arg});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("nothing to cook\r\n"), std::string::npos) << arg;
  }
  for (int n = 1; n < number; ++n) EXPECT_EQ(ReadFile(MessagePath(n)), before[n - 1]) << cases[n - 1].what;
  EXPECT_TRUE(Packets().empty());
}

// The mark does not depend on a digest being made: the exit code is 0 and no item was found, yet
// the report counts as handled.
TEST_F(ReportRun, AReportWithoutItemsIsMarkedAsUsual) {
  AddMessage(1, FastEchoReport("Nothing was created today.\r"));
  ProcessResult r = RunQuorvex(dir.path(), {"fastecho:fe.tpl"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("nothing to cook\r\n"), std::string::npos);
  EXPECT_EQ(MsgSubject(ReadFile(MessagePath(1))), kFastEchoMarked);
}

// The second template cannot be opened, but the packet from the first is already written, so the
// exit code stays 1 and the run still ends with its usual closing text.
TEST_F(ReportRun, APacketWrittenEarlierKeepsTheExitCodeWhenALaterSourceFails) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  ProcessResult r = RunQuorvex(dir.path(), {"fastecho:fe.tpl", "allfix:missing.tpl"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("WTF? unable to open \"missing.tpl\", rc=#00000002\r\n\r\n" + EndOfRun()), std::string::npos);
}

TEST_F(ReportRun, EveryBuildSignsItsDigestWithItsOwnTagAndVersion) {
  struct Case {
    const char* program;
    const char* product;  // tag and version
    const char* footer;   // @version@os
  } cases[] = {{"quorvex-os2", "Quorvex/os2 v1.2", "1.2/os2"},
               {"quorvex-w32", "Quorvex/w32 v1.1", "1.1/w32"},
               {"quorvex-dpmi", "Quorvex/dpmi v1.2", "1.2/dpmi"}};
  // @version and @os stand together without a separator because @os brings its own slash: 1.2 and
  // /os2 give 1.2/os2. The added footer follows the rule, so it is the last line.
  WriteFile(dir / "fe.tpl", std::string(kFastEchoTemplate) + "footer: @version@os\n");
  for (const Case& c : cases) {
    // Written again for each build, since the one before has marked it and a marked report would
    // give no digest.
    AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
    ProcessResult r = RunQuorvex(dir.path(), {"fastecho:fe.tpl"}, c.program);
    EXPECT_EQ(r.exitCode, 1) << c.program;
    // The banner opens with tag and version up to the first comma.
    EXPECT_EQ(r.output.substr(0, r.output.find(',')), c.product);
    EXPECT_EQ(r.output.substr(r.output.size() - EndOfRun().size()), EndOfRun()) << c.program;
    ASSERT_EQ(Packets().size(), 1u) << c.program;
    const std::vector<std::string> lines = ReadPacket(Packets()[0]).messages.at(0).Lines();
    EXPECT_EQ(lines.at(2), "\x01PID: " + std::string(c.product) + " FidoNet area digest cook.");
    EXPECT_EQ(lines.back(), c.footer);
    // Removed so that the next build's packet is again the only one in the directory.
    std::remove((dir / ("out/" + Packets()[0])).c_str());
  }
}

}  // namespace
}  // namespace quorvex::testing
