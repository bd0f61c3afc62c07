// Whole runs over an area of FastEcho reports in each format: a second run
// finds every report marked, two runs started together digest every report
// once, and a packet that cannot be made leaves every report unmarked and
// every byte of the area as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "layouts/jam_area.h"
#include "layouts/squish_area.h"
#include "support/crashmail_system.h"
#include "support/fixtures.h"
#include "support/report_fixtures.h"

namespace quorvex::testing {
namespace {

const std::string kFastEchoSubject = "Area database update information";

std::string ReportText(int n) { return "Created RU.N" + std::to_string(n) + " 2:5020/1\r"; }

struct RunFormat {
  const char* name;
  const char* source;  // the AreaSpec of the area "reports" in the run's directory
  // Lays out the area of count reports, byte by byte.
  void (*lay)(const TempDir& dir, int count);
  std::vector<TossedMessage> (*read)(const std::string& area);
};

void LayMsg(const TempDir& dir, int count) {
  testing::MakeTestDirectory(dir / "reports");
  for (int n = 1; n <= count; ++n) {
    WriteFile(dir / ("reports/" + std::to_string(n) + ".msg"), BuildMsgFile(FastEchoReport(ReportText(n))));
  }
}

void LaySquish(const TempDir& dir, int count) {
  SquishFixture fixture;
  for (int n = 1; n <= count; ++n) {
    SquishFixtureMessage m;
    m.from = "FastEcho";
    m.to = "SysOp";
    m.subject = kFastEchoSubject;
    m.control = std::string(1, '\0');
    m.text = ReportText(n);
    fixture.messages.push_back(m);
  }
  const SquishFixtureFiles files = LayOutSquishArea(fixture);
  WriteFile(dir / "reports.sqd", files.sqd);
  WriteFile(dir / "reports.sqi", files.sqi);
}

void LayJam(const TempDir& dir, int count) {
  JamTestArea area;
  for (int n = 1; n <= count; ++n) area.messages.push_back(JamMessageOf("FastEcho", "SysOp", kFastEchoSubject, ReportText(n)));
  const JamTestFiles files = LayOutJamArea(area);
  WriteFile(dir / "reports.jhr", files.jhr);
  WriteFile(dir / "reports.jdx", files.jdx);
  WriteFile(dir / "reports.jdt", files.jdt);
}

std::vector<TossedMessage> ReadSquish(const std::string& area) { return ReadSquishArea(area); }
std::vector<TossedMessage> ReadJam(const std::string& area) { return ReadJamArea(area); }
std::vector<TossedMessage> ReadMsg(const std::string& area) { return ReadMsgArea(area); }

const RunFormat kFormats[] = {
    {"Msg", "Mreports", LayMsg, ReadMsg},
    {"Squish", "Sreports", LaySquish, ReadSquish},
    {"Jam", "Jreports", LayJam, ReadJam},
};
void PrintTo(const RunFormat& format, std::ostream* os) { *os << format.name; }

class EveryFormatRun : public ::testing::TestWithParam<RunFormat> {
 protected:
  EveryFormatRun() { testing::MakeTestDirectory(dir / "out"); }
  void Lay(int count) { GetParam().lay(dir, count); }
  // The templates of FastEcho reports, their packets into the destination.
  void WriteTemplate(const std::string& destination = "out") {
    WriteFile(dir / "fe.tpl", std::string("source: ") + GetParam().source + "\ndestination-dir: " + destination +
                                  "\ndestination-msg-area: NEW.AREAS\ndestination-msg-subject: @count new area(s)\n"
                                  "item: @name\n");
  }
  ProcessResult Run() { return RunQuorvex(dir.path(), {"fastecho:fe.tpl"}); }
  std::vector<std::string> Subjects() {
    std::vector<std::string> subjects;
    for (const TossedMessage& m : GetParam().read(dir / "reports")) subjects.push_back(m.subject);
    return subjects;
  }
  // Every file of the area, by its name in the run's directory.
  std::map<std::string, std::string> AreaFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      const std::string name = std::filesystem::relative(entry.path(), dir.path()).string();
      if (entry.is_regular_file() && name.starts_with("reports")) files[name] = ReadFile(entry.path().string());
    }
    return files;
  }
  std::vector<std::string> Packets() { return ListDirectory(dir / "out"); }

  TempDir dir;
};

TEST_P(EveryFormatRun, ASecondRunFindsNothingToCook) {
  Lay(1);
  WriteTemplate();
  ASSERT_EQ(Run().exitCode, 1);
  const ProcessResult again = Run();
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.output, kBanner + "parsing \"fe.tpl\".....parsed.\r\n" + "hmm.. time to scan \"" +
                              GetParam().source + "\"...\r\n" + "nothing to cook\r\n\r\n" + EndOfRun());
  EXPECT_EQ(Packets().size(), 1u);
  EXPECT_EQ(Subjects(), std::vector<std::string>{kFastEchoMarked});
}

// Two cron jobs that overlap: the second waits for the first to let go of
// the area, then finds every report marked.
TEST_P(EveryFormatRun, TwoRunsStartedTogetherDigestEveryReportOnce) {
  Lay(300);
  WriteTemplate();
  std::future<ProcessResult> first = std::async(std::launch::async, [this] { return Run(); });
  std::future<ProcessResult> second = std::async(std::launch::async, [this] { return Run(); });
  const ProcessResult results[] = {first.get(), second.get()};

  EXPECT_EQ(results[0].exitCode + results[1].exitCode, 1);
  const std::string& idle = results[0].exitCode == 0 ? results[0].output : results[1].output;
  EXPECT_NE(idle.find("nothing to cook\r\n"), std::string::npos) << idle;
  ASSERT_EQ(Packets().size(), 1u);
  Packet packet;
  ASSERT_TRUE(ParsePacket(ReadFile(dir / ("out/" + Packets()[0])), packet));
  EXPECT_EQ(packet.messages.at(0).subject, "300 new area(s)");
  EXPECT_EQ(Subjects(), std::vector<std::string>(300, kFastEchoMarked));
}

// A destination that is missing, or a file: no packet, and the area to the
// byte as it was, so the next run digests the reports again.
TEST_P(EveryFormatRun, AFailedPacketLeavesEveryReportUnmarked) {
  Lay(2);
  const std::map<std::string, std::string> before = AreaFiles();
  WriteFile(dir / "notadir", "a file where the packet directory should be");
  for (const char* destination : {"missing", "notadir"}) {
    SCOPED_TRACE(destination);
    WriteTemplate(destination);
    const ProcessResult r = Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("cooked\r\nproducing " + std::string(destination) + "/"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(".pkt...\r\nunable to create, rc=#FFFFFFFE\r\n\r\n"), std::string::npos) << r.output;
    EXPECT_EQ(AreaFiles(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormatRun, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<RunFormat>& info) { return info.param.name; });

}  // namespace
}  // namespace quorvex::testing
