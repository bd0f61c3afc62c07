// Runs of the built program on a JAM report area with Linux peers:
// crashmaint reading the area after a run, crashmail tossing into it while
// runs of ours mark its reports, and a file-size limit set by the shell.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "e2e/jam_report_run.h"
#include "support/crashmail_system.h"

namespace quorvex::testing {
namespace {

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
