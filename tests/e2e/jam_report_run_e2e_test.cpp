// Runs of the built program on JAM report areas: the area the husky library
// wrote, a damaged one, and one that crashmail tosses into while runs of ours
// mark its reports.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <map>
#include <thread>

#include "e2e/e2e_support.h"
#include "support/crashmail_system.h"
#include "layouts/jam_area.h"
#include "support/fixtures.h"

namespace quorvex::testing {
namespace {

const std::string kFastEchoSubject = "Area database update information";

std::string FastEchoTemplate(const std::string& source, const std::string& destinationDir) {
  return "source: J" + source + "\n"
         "destination-dir: " + destinationDir + "\n"
         "destination-pkt-source: 2:5020/9999\n"
         "destination-pkt-destination: 2:5020/1\n"
         "destination-msg-area: NEW.AREAS\n"
         "destination-msg-from-address: 2:5020/9999\n"
         "destination-msg-from-name: Area Robot\n"
         "destination-msg-to-name: All\n"
         "destination-msg-subject: @count new area(s)\n"
         "item: @name by @by\n";
}

const char kAllfixTemplate[] =
    "source: Jreports\n"
    "destination-msg-area: NEW.FILES\n"
    "destination-msg-subject: Files: @count\n"
    "item: @name|@comment|@dest|@group|@systems\n";

// The digest lines of every packet in the directory, behind AREA, MSGID and PID.
std::vector<std::vector<std::string>> DigestsIn(const std::string& directory) {
  std::vector<std::vector<std::string>> digests;
  for (const std::string& name : ListDirectory(directory)) {
    Packet packet;
    EXPECT_TRUE(ParsePacket(ReadFile(directory + "/" + name), packet)) << name;
    for (const PacketMessage& m : packet.messages) {
      const std::vector<std::string> lines = m.Lines();
      digests.emplace_back(lines.begin() + std::min<std::size_t>(3, lines.size()), lines.end());
    }
  }
  return digests;
}

class JamReportRun : public ::testing::Test {
 protected:
  JamReportRun() {
    std::filesystem::create_directory(dir_ / "out");
    for (const char* extension : {".jhr", ".jdx", ".jdt"}) {
      std::filesystem::copy_file(std::string(QUORVEX_SOURCE_DIR) + "/tests/msgbase/jam/fixtures/reports" + extension,
                                 dir_ / (std::string("reports") + extension));
    }
    WriteFile(dir_ / "fe.tpl", FastEchoTemplate("reports", "out"));
    WriteFile(dir_ / "af.tpl", kAllfixTemplate);
  }
  std::vector<std::string> Subjects() {
    std::vector<std::string> subjects;
    for (const TossedMessage& m : ReadJamArea(dir_ / "reports")) subjects.push_back(m.subject);
    return subjects;
  }

  TempDir dir_;
};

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
      {"quorvex", ""}, {"quorvex-w32", "unable to open message #4, rc=#00002007\r\n"}};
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

// A file-size limit below the header file's size fails the marks, which
// the log names; it never ends the run between the packet and the marks.
TEST_F(JamReportRun, AFileSizeLimitFailsTheMarksAndNeverEndsTheRun) {
  const std::string jhr = ReadFile(dir_ / "reports.jhr");
  ASSERT_GT(jhr.size(), 1024u);
  // 2 blocks of 512 bytes.
  const std::string limited = std::string("ulimit -f 2; exec ").append(BuiltProgram("quorvex")) + " fastecho:fe.tpl";
  const ProcessResult r = RunProcess("/bin/sh", {"-c", limited}, dir_.path());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(" byte(s).\r\nunable to write message 2, rc=#00002009\r\n\r\n" + EndOfRun()),
            std::string::npos)
      << r.output;
  EXPECT_EQ(ReadFile(dir_ / "reports.jhr"), jhr);
  EXPECT_FALSE(FileExistsOnDisk(dir_ / "reports.jnl"));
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

TEST_F(JamReportRun, CrashmaintStillReadsTheHuskyAreaAfterTheRun) {
  QUORVEX_REQUIRE_PEER(crashmaint, "crashmaint");
  CrashmailSystem system("2:5020/9999", {{"REPORTS", "JAM", "reports", 1000}});
  for (const char* extension : {".jhr", ".jdx", ".jdt"}) {
    std::filesystem::copy_file(dir_ / (std::string("reports") + extension), system.Area("reports") + extension);
  }
  WriteFile(system.dir() / "fe.tpl", FastEchoTemplate("reports", "."));
  ASSERT_EQ(RunQuorvex(system.dir().path(), {"fastecho:fe.tpl"}).exitCode, 1);
  // crashmaint opens a JAM area only with its lastread file, which the
  // library never makes and crashmail makes empty.
  WriteFile(system.Area("reports") + ".jlr", "");
  const std::string jhr = ReadFile(system.Area("reports") + ".jhr");
  const ProcessResult maintained = system.Maintain({"MAINT"});
  EXPECT_NE(maintained.output.find("Processing REPORTS...\n 0 messages deleted by number, 5 messages left"),
            std::string::npos)
      << maintained.output;
  EXPECT_EQ(ReadFile(system.Area("reports") + ".jhr"), jhr);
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

// crashmail tosses report after report into the area while runs of ours
// digest and mark them: both take the tossers' lock, so no message is lost,
// and every report is digested and marked exactly once. Tosses and runs
// leave the area free for a moment between them, as a scheduler's do:
// crashmail tries its lock again only after a second.
TEST(JamConcurrentRuns, CrashmailTossesWhileRunsMarkReports) {
  QUORVEX_REQUIRE_PEER(crashwrite, "crashwrite");
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  QUORVEX_REQUIRE_PEER(crashmaint, "crashmaint");
  constexpr int kReports = 8;
  CrashmailSystem system("2:5020/9999", {{"REPORTS", "JAM", "reports", 1000}});
  // Every fourth message is chat; each has a serial of its own.
  const auto serialOf = [](int i) { return std::to_string(10000000 + i); };
  const auto bodyOf = [&](int i) {
    return i % 4 == 3 ? std::string("Just chatting.") : "Created AREA." + serialOf(i) + " 2:5020/1";
  };
  const auto report = [&](int i) {
    return i % 4 == 3 ? Posting{"Ivan Petrov", "2:5020/52", "All", "2:5020/9999", "Chat " + serialOf(i), "REPORTS",
                                "\x01MSGID: 2:5020/52 " + serialOf(i) + "\n" + bodyOf(i) + "\n"}
                      : Posting{"FastEcho", "2:5020/9999", "SysOp", "2:5020/9999", kFastEchoSubject, "REPORTS",
                                "\x01MSGID: 2:5020/9999 " + serialOf(i) + "\n" + bodyOf(i) + "\n"};
  };
  system.Post(report(0));
  system.Toss();
  const std::string& dir = system.dir().path();
  std::filesystem::create_directory(dir + "/digests");
  WriteFile(dir + "/fe.tpl", FastEchoTemplate(system.Area("reports"), dir + "/digests"));

  const pid_t tosser = fork();
  if (tosser == 0) {
    for (int i = 1; i < kReports; ++i) {
      system.Post(report(i));
      system.Toss();
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int runs = 0;
  int status = 0;
  for (bool tossing = true; tossing; ++runs) {
    tossing = waitpid(tosser, &status, WNOHANG) == 0;
    EXPECT_EQ(RunQuorvex(dir, {"fastecho:fe.tpl"}).output.find("unable"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the tossing failed";
  EXPECT_GT(runs, 2);

  const std::vector<TossedMessage> area = ReadJamArea(system.Area("reports"));
  ASSERT_EQ(area.size(), static_cast<std::size_t>(kReports));
  std::map<std::string, int> digested;
  for (const std::vector<std::string>& digest : DigestsIn(dir + "/digests")) {
    for (const std::string& line : digest) ++digested[line];
  }
  EXPECT_EQ(digested.size(), static_cast<std::size_t>(kReports - kReports / 4));  // one line per report
  for (int i = 0; i < kReports; ++i) {
    const Posting posting = report(i);
    const std::string serial = serialOf(i);
    const auto tossed = std::find_if(area.begin(), area.end(), [&](const TossedMessage& m) {
      return m.msgId.ends_with(serial);
    });
    ASSERT_NE(tossed, area.end()) << serial;
    EXPECT_EQ(tossed->from, posting.from) << serial;
    EXPECT_EQ(tossed->lines.at(0), bodyOf(i)) << serial;
    if (posting.from == "FastEcho") {
      EXPECT_EQ(tossed->subject, kFastEchoSubject + " [processed]") << serial;
      EXPECT_EQ(digested["AREA." + serial + " by 2:5020/1.0"], 1) << serial;
    } else {
      EXPECT_EQ(tossed->subject, posting.subject) << serial;
    }
  }
  const ProcessResult maintained = system.Maintain({"MAINT"});
  EXPECT_NE(maintained.output.find("0 messages deleted by number, " + std::to_string(kReports) + " messages left"),
            std::string::npos)
      << maintained.output;
}

}  // namespace
}  // namespace quorvex::testing
