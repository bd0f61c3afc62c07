// The whole way a sysop runs it: crashmail tosses the robots' reports into
// a *.MSG area, we digest that area into a packet in crashmail's inbound,
// and crashmail tosses the digest into echo areas of both formats.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/e2e_support.h"
#include "support/crashmail_system.h"

namespace quorvex::testing {
namespace {

const Posting kFastEchoReport{"FastEcho", "2:5020/9999", "SysOp", "2:5020/9999", "Area database update information",
                              "REPORTS",
                              "\x01MSGID: 2:5020/9999 00000001\nArea database update information\n\n"
                              "Created RU.LINUX 2:5020/52\nCreated RU.COMPRESS 2:5030/15.2\n"};
const Posting kAllfixReport{"ALLFIX", "2:5020/9999", "SysOp", "2:5020/9999", "New file echo auto-added", "REPORTS",
                            "\x01MSGID: 2:5020/9999 00000002\nName    LINUXSRC\nComment Kernel sources\n"
                            "Group   UNIX\nSystems:\n2:5020/52\n"};
const Posting kChat{"Ivan Petrov", "2:5020/52", "All", "2:5020/9999", "Area database update information", "REPORTS",
                    "\x01MSGID: 2:5020/52 00000003\nNot a robot, only the same subject.\n"};

std::string Template(const std::string& source, const std::string& inbound, const std::string& area) {
  return "source: M" + source + "\n" +
         "destination-dir: " + inbound + "\n"
         "destination-pkt-source: 2:5020/1\n"
         "destination-pkt-destination: 2:5020/9999\n"
         "destination-msg-area: " + area + "\n"
         "destination-msg-from-address: 2:5020/1\n"
         "destination-msg-from-name: Area Digest\n"
         "destination-msg-to-name: All\n"
         "destination-msg-subject: @count new in " + area + "\n"
         "header: Fresh from the robots:\n"
         "item: @assign @col @name\n"
         "item: @pad @col 12\n"
         "item: @col@by@group\n"
         "footer: --- Quorvex @version\n";
}

TEST(CrashmailPipeline, ReportsTossedByCrashmailAreDigestedAndTheDigestTossedBack) {
  QUORVEX_REQUIRE_PEER(crashwrite, "crashwrite");
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  CrashmailSystem system("2:5020/9999", {{"REPORTS", "MSG", "reports"},
                                         {"NEW.AREAS", "MSG", "areas"},
                                         {"NEW.FILES", "JAM", "files"}});
  for (const Posting& posting : {kFastEchoReport, kChat, kAllfixReport}) system.Post(posting);
  system.Toss();
  ASSERT_EQ(ReadMsgArea(system.Area("reports")).size(), 3u);

  const std::string& dir = system.dir().path();
  WriteFile(dir + "/fe.tpl", Template(system.Area("reports"), system.Inbound(), "NEW.AREAS"));
  WriteFile(dir + "/af.tpl", Template(system.Area("reports"), system.Inbound(), "NEW.FILES"));
  ProcessResult run = RunQuorvex(dir, {"fastecho:fe.tpl", "allfix:af.tpl"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(ListDirectory(system.Inbound()).size(), 2u);
  system.Toss();

  // One template serves both readers: the variable the other reader lacks stays as text.
  const std::vector<TossedMessage> areas = ReadMsgArea(system.Area("areas"));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].from, "Area Digest");
  EXPECT_EQ(areas[0].subject, "2 new in NEW.AREAS");
  EXPECT_EQ(areas[0].pid, "Quorvex/os2 v1.2 FidoNet area digest cook.");
  EXPECT_EQ(areas[0].msgId.substr(0, 9), "2:5020/1 ");
  EXPECT_EQ(areas[0].lines, (std::vector<std::string>{"Fresh from the robots:", "RU.COMPRESS 2:5030/15.2@group",
                                                      "RU.LINUX    2:5020/52.0@group", "--- Quorvex 1.2"}));
  const std::vector<TossedMessage> files = ReadJamArea(system.Area("files"));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].subject, "1 new in NEW.FILES");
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
  for (int i = 0; i < 400; ++i) created += "Created RU.AREA." + std::to_string(1000 + i) + " 2:5020/52\n";
  system.Post(Posting{"FastEcho", "2:5020/9999", "SysOp", "2:5020/9999", "Area database update information",
                      "REPORTS", "\x01MSGID: 2:5020/9999 00000001\n" + created});
  system.Toss();

  const std::string& dir = system.dir().path();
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
    ASSERT_GE(part.lines.size(), 2u);
    EXPECT_EQ(part.lines[part.lines.size() - 2], "--- Quorvex");
    EXPECT_EQ(part.lines.back(), " * Origin: Area digest robot (2:5020/9999)");
  }

  // A digest from the system's own address.
  system.Post(Posting{"FastEcho", "2:5020/9999", "SysOp", "2:5020/9999", "Area database update information",
                      "REPORTS", "\x01MSGID: 2:5020/9999 00000002\nCreated RU.OWN 2:5020/52\n"});
  system.Toss();
  WriteFile(dir + "/own.tpl", templateText + "destination-pkt-source: 2:5020/9999\n");
  EXPECT_EQ(RunQuorvex(dir, {"fastecho:own.tpl"}).exitCode, 1);
  const ProcessResult refused = system.TossAsItComes();
  EXPECT_NE(refused.output.find("2:5020/9999.0 doesn't receive NEW.AREAS"), std::string::npos) << refused.output;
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
  std::string withNuls = Template(system.Area("reports"), system.Inbound(), "NEW.AREAS");
  using namespace std::string_literals;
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

}  // namespace
}  // namespace quorvex::testing
