// The whole way a sysop runs it: crashmail tosses the robots' reports into
// *.MSG and JAM areas, we digest those areas into packets in crashmail's
// inbound, and crashmail tosses the digests into echo areas of both formats.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/e2e_support.h"
#include "layouts/packet_file.h"
#include "support/crashmail_system.h"
#include "support/report_fixtures.h"

namespace quorvex::testing {
namespace {

// Builds a scratch crashmail system for each test, feeds it robot reports and compares the digests
// that come back with expected texts. Reports arrive through Post or as a whole packet from
// HptReportPacket, and the first toss must put them into areas before RunQuorvex has anything to
// read. The run writes its packets into the inbound directory, so a second toss has to come before
// the destination areas are read. The wording and order of the inputs decide the counts, columns
// and indexes expected later.
const Posting kFastEchoReport{"FastEcho", "2:5020/9999", "SysOp", "2:5020/9999", "Area database update information",
                              "REPORTS",
                              "\x01MSGID: 2:5020/9999 00000001\nArea database update information\n\n"
                              "Created RU.LINUX 2:5020/52\nCreated RU.COMPRESS 2:5030/15.2\n"};
const Posting kAllfixReport{"ALLFIX", "2:5020/9999", "SysOp", "2:5020/9999", "New file echo auto-added", "REPORTS",
                            "\x01MSGID: 2:5020/9999 00000002\nName    LINUXSRC\nComment Kernel sources\n"
                            "Group   UNIX\nSystems:\n2:5020/52\n"};
const Posting kChat{"Ivan Petrov", "2:5020/52", "All", "2:5020/9999", "Area database update information", "REPORTS",
                    "\x01MSGID: 2:5020/52 00000003\nNot a robot, only the same subject.\n"};

// Item lines for the reports of FastEcho and ALLFIX alike.
const char kSharedItems[] =
    "item: @assign @col @name\n"
    "item: @pad @col 12\n"
    "item: @col@by@group\n";

// source: a type letter and the area's path.
std::string Template(const std::string& source, const std::string& inbound, const std::string& area,
                     const std::string& items = kSharedItems) {
  // The items go in unchanged between header and footer, so the last must end with a newline or
  // the footer key would run into it. The closing newline lets a caller append further lines.
  return "source: " + source + "\n" +
         "destination-dir: " + inbound + "\n"
         "destination-pkt-source: 2:5020/1\n"
         "destination-pkt-destination: 2:5020/9999\n"
         "destination-msg-area: " + area + "\n"
         "destination-msg-from-address: 2:5020/1\n"
         "destination-msg-from-name: Area Digest\n"
         "destination-msg-to-name: All\n"
         "destination-msg-subject: @count new in " + area + "\n"
         "header: Fresh from the robots:\n" + items +
         "footer: --- Quorvex @version\n";
}

TEST(CrashmailPipeline, ReportsTossedByCrashmailAreDigestedAndTheDigestTossedBack) {
  QUORVEX_REQUIRE_PEER(crashwrite, "crashwrite");
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  CrashmailSystem system("2:5020/9999", {{"REPORTS", "MSG", "reports"},
                                         {"NEW.AREAS", "MSG", "areas"},
                                         {"NEW.FILES", "JAM", "files"}});
  // The order here fixes the order in the area: indexes 0, 1 and 2 of the last check are FastEcho,
  // the person and ALLFIX.
  for (const Posting& posting : {kFastEchoReport, kChat, kAllfixReport}) system.Post(posting);
  system.Toss();
  ASSERT_EQ(ReadMsgArea(system.Area("reports")).size(), 3u);

  const std::string& dir = system.dir().path();
  // Both templates name the same source. Each reader has to take its own robot's report and pass
  // over the other's, which the counts 2 and 1 in the subjects show.
  WriteFile(dir + "/fe.tpl", Template("M" + system.Area("reports"), system.Inbound(), "NEW.AREAS"));
  WriteFile(dir + "/af.tpl", Template("M" + system.Area("reports"), system.Inbound(), "NEW.FILES"));
  ProcessResult run = RunQuorvex(dir, {"fastecho:fe.tpl", "allfix:af.tpl"});
  // The exit code says that something was digested, not how much: it is 1 here although two
  // packets are made.
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(ListDirectory(system.Inbound()).size(), 2u);
  system.Toss();

  // One template serves both readers: the variable the other reader lacks stays as text.
  const std::vector<TossedMessage> areas = ReadMsgArea(system.Area("areas"));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].from, "Area Digest");
  EXPECT_EQ(areas[0].subject, "2 new in NEW.AREAS");
  EXPECT_EQ(areas[0].pid, "Quorvex/os2 v1.2 FidoNet area digest cook.");
  // Nine characters cover the address and the space after it, so 2:5020/15 could not pass for
  // 2:5020/1. The serial behind them is not compared.
  EXPECT_EQ(areas[0].msgId.substr(0, 9), "2:5020/1 ");
  // Items come out by name, not in the report's order, which has RU.LINUX first. @col is padded to
  // 12: RU.COMPRESS has 11 characters and gets one space, RU.LINUX has 8 and gets four. An address
  // without a point is written with .0.
  EXPECT_EQ(areas[0].lines, (std::vector<std::string>{"Fresh from the robots:", "RU.COMPRESS 2:5030/15.2@group",
                                                      "RU.LINUX    2:5020/52.0@group", "--- Quorvex 1.2"}));
  const std::vector<TossedMessage> files = ReadJamArea(system.Area("files"));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].subject, "1 new in NEW.FILES");
  // LINUXSRC is padded from 8 to 12 characters. Here @by is left as text and @group is replaced,
  // the reverse of the FastEcho digest.
  EXPECT_EQ(files[0].lines,
            (std::vector<std::string>{"Fresh from the robots:", "LINUXSRC    @byUNIX", "--- Quorvex 1.2"}));

  // The two reports are marked; the look-alike from a person is not.
  const std::vector<TossedMessage> reports = ReadMsgArea(system.Area("reports"));
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].subject, "Area database update information [processed]");
  EXPECT_EQ(reports[1].subject, "Area database update information");
  EXPECT_EQ(reports[2].subject, "New file echo auto-added [processed]");
}

// The setup the manual page gives: the packet from point 1 of the system,
// which crashmail knows as a node linked to the echo. With crashmail's
// default security the digest goes into the echo, every part of a split one
// whole echomail with the system's origin and character set; from the
// system's own address, as a packet must not come, it goes into BAD.
TEST(CrashmailPipeline, TheDocumentedSetupTossesEveryPartOfASplitDigestIntoItsEcho) {
  QUORVEX_REQUIRE_PEER(crashwrite, "crashwrite");
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  CrashmailSystem system("2:5020/9999", {{"REPORTS", "MSG", "reports"}, {"NEW.AREAS", "JAM", "areas"}});
  std::string created;
  // Counting from 1000 keeps every name 12 characters long, so each of the 400 digest lines takes
  // 1 + 60 + 1 + 11 = 73 characters, some 29,000 in all, enough to force a split.
  for (int i = 0; i < 400; ++i) created += "Created RU.AREA." + std::to_string(1000 + i) + " 2:5020/52\n";
  system.Post(Posting{"FastEcho", "2:5020/9999", "SysOp", "2:5020/9999", "Area database update information",
                      "REPORTS", "\x01MSGID: 2:5020/9999 00000001\n" + created});
  system.Toss();

  const std::string& dir = system.dir().path();
  // One space after the colon is dropped and the rest belongs to the value, so the doubled space
  // before @tag and before * Origin leaves one in the message. The Origin footer has to stay last,
  // as the checks on each part expect.
  const std::string templateText = "source: M" + system.Area("reports") + "\n" +
                                   "destination-dir: " + system.Inbound() + "\n"
                                   "destination-pkt-source: 2:5020/9999.1\n"
                                   "destination-pkt-destination: 2:5020/9999\n"
                                   "destination-msg-area: NEW.AREAS\n"
                                   "destination-msg-from-address: 2:5020/9999\n"
                                   "destination-msg-from-name: Area Digest\n"
                                   "destination-msg-to-name: All\n"
                                   "destination-msg-subject: @count new areas\n"
                                   "destination-msg-chrs: CP866 2\n"
                                   "item: @assign @tag @name\n"
                                   "item: @pad @tag 60\n"
                                   "item:  @tag @by\n"
                                   "footer: --- Quorvex\n"
                                   "footer:  * Origin: Area digest robot (@originaddress)\n";
  WriteFile(dir + "/fe.tpl", templateText);
  const ProcessResult run = RunQuorvex(dir, {"fastecho:fe.tpl"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("splitted at "), std::string::npos) << run.output;
  system.Toss();

  const std::vector<TossedMessage> parts = ReadJamArea(system.Area("areas"));
  ASSERT_GE(parts.size(), 2u);
  for (const TossedMessage& part : parts) {
    EXPECT_EQ(part.origin, "2:5020/9999");
    EXPECT_NE(std::find(part.kludges.begin(), part.kludges.end(), "CHRS: CP866 2"), part.kludges.end());
    // size() is unsigned, so with fewer than two lines size() - 2 would wrap round to a huge
    // index.
    ASSERT_GE(part.lines.size(), 2u);
    EXPECT_EQ(part.lines[part.lines.size() - 2], "--- Quorvex");
    EXPECT_EQ(part.lines.back(), " * Origin: Area digest robot (2:5020/9999)");
  }

  // A digest from the system's own address.
  system.Post(Posting{"FastEcho", "2:5020/9999", "SysOp", "2:5020/9999", "Area database update information",
                      "REPORTS", "\x01MSGID: 2:5020/9999 00000002\nCreated RU.OWN 2:5020/52\n"});
  // The first report carries its mark by now, so the next run finds only this one and makes a
  // digest of one item, too short to split.
  system.Toss();
  // A key of this kind given twice takes its later value, so this line overrides the point address
  // in templateText and leaves everything else alike.
  WriteFile(dir + "/own.tpl", templateText + "destination-pkt-source: 2:5020/9999\n");
  EXPECT_EQ(RunQuorvex(dir, {"fastecho:own.tpl"}).exitCode, 1);
  const ProcessResult refused = system.TossAsItComes();
  EXPECT_NE(refused.output.find("2:5020/9999.0 doesn't receive NEW.AREAS"), std::string::npos) << refused.output;
  // The echo still holds just the parts of the first digest, and the refused one is kept in BAD
  // instead of being lost.
  EXPECT_EQ(ReadJamArea(system.Area("areas")).size(), parts.size());
  EXPECT_EQ(ReadMsgArea(system.BadArea()).size(), 1u);
}

// A NUL that reaches a digest line or the subject, here straight from the
// template, goes out as a space: the packet stays whole and the report is
// marked once it is safe.
TEST(CrashmailPipeline, ANulInTheDigestGoesOutAsASpace) {
  QUORVEX_REQUIRE_PEER(crashwrite, "crashwrite");
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  CrashmailSystem system("2:5020/9999", {{"REPORTS", "MSG", "reports"}, {"NEW.AREAS", "MSG", "areas"}});
  system.Post(kFastEchoReport);
  system.Toss();

  const std::string& dir = system.dir().path();
  std::string withNuls = Template("M" + system.Area("reports"), system.Inbound(), "NEW.AREAS");
  using namespace std::string_literals;
  // The s suffix makes a std::string of the full length; as a plain literal the text would end at
  // the first NUL. The added header joins the one from Template, while the added subject replaces
  // the earlier one.
  withNuls += "header: abc\0def\ndestination-msg-subject: news\0flash\n"s;
  WriteFile(dir + "/fe.tpl", withNuls);
  ProcessResult run = RunQuorvex(dir, {"fastecho:fe.tpl"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  system.Toss();

  const std::vector<TossedMessage> areas = ReadMsgArea(system.Area("areas"));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].subject, "news flash");
  ASSERT_GE(areas[0].lines.size(), 2u);
  EXPECT_EQ(areas[0].lines[1], "abc def");
  EXPECT_EQ(ReadMsgArea(system.Area("reports"))[0].subject, "Area database update information [processed]");
}

// A packet from the hub 2:5020/1: the report its hpt posted into the echo
// area, laid out as hpt writes it (crashwrite would add a tear line and an
// origin line of its own), once for each echo area named.
std::string HptReportPacket(const std::vector<std::string>& areas) {
  const auto spaces = [](std::size_t count) { return std::string(count, ' '); };
  // Three shapes of entry: all on one line, a name alone with the rest on a continuation line
  // indented by 9, and an address followed by its uplink. The first address starts at offset 9 + 8
  // + 1 + 18 + 26 = 62, under By in the heading; the other two entries end after 79 characters,
  // the width of the dashed rule.
  const std::string entries =
      "Created  RU.LINUX \"Linux in Russian\"" + spaces(26) + "2:5020/52\r"
      "Created  RU.FIDO.HISTORY.AND.TRADITIONS\r" + spaces(9) +
      "\"Stories of the old days, told by those who were there\"" + spaces(2) + "2:5020/1042.3\r"
      "Created  SU.TEST \"Testing\"" + spaces(30) + "2:5020/52 from 2:5020/0\r";
  // The month counts from 0, so 11 is December and agrees with the 24 Dec 26 that the messages
  // carry.
  PacketFile packet{{2, 5020, 1, 0}, {2, 5020, 9999, 0}, 2026, 11, 24, 20, 55, 54, "", {}};
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // The index completes the MSGID serial: 6a10000 and 0 make the eight digits 6a100000, and the
    // next message gets 6a100001. An eleventh area would make it nine digits long.
    const std::string text = "AREA:" + areas[i] + "\r\x01MSGID: 2:5020/1 6a10000" + std::to_string(i) +
                             "\r\x01PID: hpt/lnx 1.9.0-cur 2024-03-02\rAction   Name" + spaces(49) + "By\r" +
                             std::string(79, '-') + "\r" + entries +
                             " \r--- \r * Origin: Hub (2:5020/1)\rSEEN-BY: 5020/1 9999\r\x01PATH: 5020/1\r";
    packet.messages.push_back({1, 9999, 5020, 5020, 0, 0, "24 Dec 26  20:55:54", "All", "Hpt Robot",
                               "Created new areas", text});
  }
  return BuildPacketFile(packet);
}

TEST(CrashmailPipeline, AnHptReportTossedIntoJamAndMsgAreasIsDigestedAndTheDigestTossedBack) {
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  CrashmailSystem system("2:5020/9999", {{"ROBOTS.JAM", "JAM", "robotsjam"},
                                         {"ROBOTS.MSG", "MSG", "robotsmsg"},
                                         {"NEW.AREAS", "MSG", "areas"}});
  WriteFile(system.Inbound() + "/6a100000.pkt", HptReportPacket({"ROBOTS.JAM", "ROBOTS.MSG"}));
  system.Toss();
  ASSERT_EQ(ReadJamArea(system.Area("robotsjam")).size(), 1u);
  ASSERT_EQ(ReadMsgArea(system.Area("robotsmsg")).size(), 1u);

  const std::string& dir = system.dir().path();
  const std::string items = "item: @assign @col @name\nitem: @pad @col 12\nitem: @col @by @uplink @comment\n";
  WriteFile(dir + "/jam.tpl", Template("J" + system.Area("robotsjam"), system.Inbound(), "NEW.AREAS", items));
  WriteFile(dir + "/msg.tpl", Template("M" + system.Area("robotsmsg"), system.Inbound(), "NEW.AREAS", items));
  ProcessResult run = RunQuorvex(dir, {"hpt:jam.tpl", "hpt:msg.tpl"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::string announced = Creation("RU.LINUX", "2:5020/52.0") +
                                Creation("RU.FIDO.HISTORY.AND.TRADITIONS", "2:5020/1042.3") +
                                Creation("SU.TEST", "2:5020/52.0") + "cooking 3 item(s)... cooked\r\n";
  // The expected text starts with each source and runs on without a gap, which ties the three
  // creations to that area and not to the other.
  for (const std::string& source : {"J" + system.Area("robotsjam"), "M" + system.Area("robotsmsg")}) {
    EXPECT_NE(run.output.find("hmm.. time to scan \"" + source + "\"...\r\n" + announced), std::string::npos)
        << run.output;
  }
  EXPECT_EQ(ListDirectory(system.Inbound()).size(), 2u);
  system.Toss();

  const std::vector<TossedMessage> digests = ReadMsgArea(system.Area("areas"));
  ASSERT_EQ(digests.size(), 2u);
  for (const TossedMessage& digest : digests) {
    EXPECT_EQ(digest.subject, "3 new in NEW.AREAS");
    // RU.FIDO.HISTORY.AND.TRADITIONS is cut to the 12 characters of @col, so padding also
    // shortens. An entry without an uplink leaves @uplink empty, hence two spaces before its
    // description; SU.TEST has one, 2:5020/0.0.
    EXPECT_EQ(digest.lines, (std::vector<std::string>{
                                "Fresh from the robots:",
                                "RU.FIDO.HIST 2:5020/1042.3  Stories of the old days, told by those who were there",
                                "RU.LINUX     2:5020/52.0  Linux in Russian",
                                "SU.TEST      2:5020/52.0 2:5020/0.0 Testing",
                                "--- Quorvex 1.2",
                            }));
  }
  EXPECT_EQ(ReadJamArea(system.Area("robotsjam"))[0].subject, kHptMarked);
  EXPECT_EQ(ReadMsgArea(system.Area("robotsmsg"))[0].subject, kHptMarked);
}

}  // namespace
}  // namespace quorvex::testing
