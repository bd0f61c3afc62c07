// Runs of the built program on JAM report areas: the area the husky library
// wrote and a damaged one.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/jam_report_run.h"
#include "layouts/jam_area.h"
#include "support/fixtures.h"

namespace quorvex::testing {
namespace {

TEST_F(JamReportRun, BothReadersDigestTheReportsOfTheHuskyAreaAndMarkThem) {
  ProcessResult r = RunQuorvex(dir_.path(), {"fastecho:fe.tpl", "allfix:af.tpl"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("hmm.. time to scan \"Jreports\"...\r\n"
                          "encountered creation of area \"RU.LINUX.NEWS\" by 2:5020/52.0.\r\n"
                          "encountered creation of area \"RU.FIDO.HISTORY\" by 2:5020/1042.3.\r\n"
                          "encountered creation of area \"MO.GAMES\" by 2:5020/1042.7.\r\n"
                          "encountered creation of area \"SU.TEST\" by 2:5020/1042.7.\r\n"
                          "cooking 4 item(s)... cooked\r\nproducing out/"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("hmm.. time to scan \"Jreports\"...\r\ncooking 1 item(s)... cooked\r\nproducing out/"),
            std::string::npos)
      << r.output;
  std::vector<std::vector<std::string>> digests = DigestsIn(dir_ / "out");
  std::sort(digests.begin(), digests.end());
  EXPECT_EQ(digests, (std::vector<std::vector<std::string>>{
                         {"LINUXSRC|Linux kernel and tool sources|/srv/files/linuxsrc|UNIX|2:5020/52 2:5020/1042"},
                         {"MO.GAMES by 2:5020/1042.7", "RU.FIDO.HISTORY by 2:5020/1042.3",
                          "RU.LINUX.NEWS by 2:5020/52.0", "SU.TEST by 2:5020/1042.7"}}));
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"New hub", kFastEchoSubject + " [processed]",
                                                  "New file echo auto-added [processed]", "A long message",
                                                  kFastEchoSubject + " [processed]"}));
  EXPECT_EQ(ReadFile(dir_ / "reports.jdx").size(), 48u);  // the deleted record keeps its place
  EXPECT_FALSE(FileExistsOnDisk(dir_ / "reports.jlr"));   // a run makes none

  // The /w32 build numbers the deleted record too, and cannot open it.
  const std::pair<const char*, std::string> programs[] = {
      {"quorvex-os2", ""}, {"quorvex-w32", "unable to open message #4, rc=#00002007\r\n"}};
  for (const auto& [program, deleted] : programs) {
    ProcessResult again = RunQuorvex(dir_.path(), {"fastecho:fe.tpl", "allfix:af.tpl"}, program);
    EXPECT_EQ(again.exitCode, 0) << program;
    const std::string idle = "\"Jreports\"...\r\n" + deleted + "nothing to cook\r\n\r\nparsing \"af.tpl\"";
    EXPECT_NE(again.output.find(idle), std::string::npos) << again.output;
  }
  EXPECT_EQ(ListDirectory(dir_ / "out").size(), 2u);
}

TEST_F(JamReportRun, TheWin32BuildDigestsTheHuskyAreaToo) {
  ProcessResult r = RunQuorvex(dir_.path(), {"fastecho:fe.tpl", "allfix:af.tpl"}, "quorvex-w32");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_EQ(DigestsIn(dir_ / "out").size(), 2u);
  EXPECT_EQ(Subjects()[1], kFastEchoSubject + " [processed]");
  EXPECT_EQ(Subjects()[2], "New file echo auto-added [processed]");
}

// A damaged message is reported and passed over; the reports around it are
// digested and marked.
TEST_F(JamReportRun, DamagedMessagesArePassedOverAndTheRestDigested) {
  std::string jdx = ReadFile(dir_ / "reports.jdx");
  jdx.replace(4, 4, std::string("\x00\x00\xFF\x00", 4));  // message 1: header far past the end
  WriteFile(dir_ / "reports.jdx", jdx);
  std::string jhr = ReadFile(dir_ / "reports.jhr");
  const std::size_t longMessage = GetLe32(jdx, 4 * 8 + 4);  // message 5, behind the deleted 4
  jhr.replace(longMessage + 64, 4, std::string("\xFF\xFF\xFF\x00", 4));  // its text far past the end
  WriteFile(dir_ / "reports.jhr", jhr);

  ProcessResult r = RunQuorvex(dir_.path(), {"fastecho:fe.tpl", "allfix:af.tpl"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("\"Jreports\"...\r\nunable to open message #1, rc=#00002007\r\nencountered creation of area "
                          "\"RU.LINUX.NEWS\""),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("unable to open message #5, rc=#00002008\r\ncooking 4 item(s)"), std::string::npos)
      << r.output;
  EXPECT_EQ(DigestsIn(dir_ / "out").size(), 2u);
}

// A report whose kludge is longer than a rewrite could keep is marked all
// the same, so the next run does not announce it again.
TEST_F(JamReportRun, AReportThatCouldNotBeRewrittenWholeIsMarkedOnce) {
  JamTestArea area;
  area.messages.push_back(JamMessageOf("FastEcho", "SysOp", kFastEchoSubject,
                                       "\x01MSGID: 2:5020/1 12345678\rCreated RU.LONG 2:5020/1\r"));
  area.messages[0].subfields.push_back({kFtsKludge, "X-LONG: " + std::string(300, 'k')});
  const JamTestFiles files = LayOutJamArea(area);
  WriteFile(dir_ / "reports.jhr", files.jhr);
  WriteFile(dir_ / "reports.jdx", files.jdx);
  WriteFile(dir_ / "reports.jdt", files.jdt);
  EXPECT_EQ(RunQuorvex(dir_.path(), {"fastecho:fe.tpl"}).exitCode, 1);
  EXPECT_EQ(Subjects(), std::vector<std::string>{kFastEchoSubject + " [processed]"});
  EXPECT_EQ(ReadFile(dir_ / "reports.jdt"), files.jdt);
  const ProcessResult again = RunQuorvex(dir_.path(), {"fastecho:fe.tpl"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_NE(again.output.find("nothing to cook"), std::string::npos) << again.output;
}

// The demo's JAM area and template, run behind the other two templates as
// the demo runs them.
TEST(JamExample, TheDemoDigestsItsJamArea) {
  TempDir dir;
  const std::filesystem::path examples = std::string(QUORVEX_SOURCE_DIR) + "/examples";
  for (const char* entry : {"reports", "jam", "fastecho.tpl", "allfix.tpl", "jam.tpl"}) {
    std::filesystem::copy(examples / entry, dir / entry, std::filesystem::copy_options::recursive);
  }
  std::filesystem::create_directory(dir / "out");
  ProcessResult r = RunQuorvex(dir.path(), {"fastecho:fastecho.tpl", "allfix:allfix.tpl", "allfix:jam.tpl"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("hmm.. time to scan \"Jjam/reports\"...\r\ncooking 1 item(s)... cooked\r\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(ListDirectory(dir / "out").size(), 3u);
  EXPECT_EQ(ReadJamArea(dir / "jam/reports").at(2).subject, "New file echo auto-added [processed]");
}

}  // namespace
}  // namespace quorvex::testing
