// One report source run in process, as the driver runs it: the input holds
// the texts of up to four reports (split at form feeds) in an area, each
// with the names and subject of the chosen robot; the bundled example
// template of that robot cooks the digest into a packet in the scratch
// directory.
//
// The first byte steers the run: bits 0 and 5 the robot (FastEcho, ALLFIX,
// hpt, htick), bits 1-2 the build (OS/2, Win32, DOS, OS/2), bits 3-4 the
// area (*.MSG, Squish, JAM, *.MSG).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base_harness.h"
#include "driver/report_source.h"
#include "fido/profile.h"
#include "fuzz_support.h"
#include "jam/jam_layout.h"
#include "platform/environment.h"
#include "scan/run_context.h"
#include "scan/scanner_factory.h"
#include "squish/squish_layout.h"
#include "support/console_capture.h"
#include "support/fixtures.h"
#include "support/report_fixtures.h"
#include "support/test_clock.h"
#include "support/test_support.h"

namespace quorvex::fuzzing {
namespace {

constexpr std::size_t kMaxReports = 4;

enum class AreaFormat { FidoMsg, Squish, Jam };
constexpr AreaFormat kFormats[] = {AreaFormat::FidoMsg, AreaFormat::Squish, AreaFormat::Jam, AreaFormat::FidoMsg};

// A robot: its reader, its example template, and its report with a text.
struct Robot {
  ScannerKind kind;
  const char* templateName;
  testing::MsgFile (*report)(std::string text);
};
const Robot kRobots[] = {
    {ScannerKind::FastEcho, "fastecho.tpl", testing::FastEchoReport},
    {ScannerKind::Allfix, "allfix.tpl", testing::AllfixReport},
    {ScannerKind::Hpt, "hpt.tpl", testing::HptReport},
    {ScannerKind::Htick, "htick.tpl", testing::HtickReport},
};

// The AreaSpec of the reports: a *.MSG directory, or the base name of a
// Squish or JAM area inside it.
std::string SourceOf(AreaFormat format, const std::string& workDir) {
  switch (format) {
    case AreaFormat::Squish: return "S" + workDir + "/reports/area";
    case AreaFormat::Jam: return "J" + workDir + "/reports/area";
    default: return "M" + workDir + "/reports";
  }
}

// The example template of the robot, pointed at the scratch directory: later
// keys win, so appended settings replace the example's.
std::string TemplateFor(const Robot& robot, AreaFormat format, const std::string& workDir) {
  return testing::ReadFile(std::string(QUORVEX_SOURCE_DIR) + "/examples/" + robot.templateName) + "\nsource: " +
         SourceOf(format, workDir) + "\ndestination-dir: " + workDir + "/out\ndestination-pkt-source: 2:5020/9999\n" +
         "destination-pkt-destination: 2:5020/52\ndestination-msg-from-address: 2:5020/9999\n";
}

// The templates, written once, and the directory of the area and the packet,
// emptied before every input.
struct ScratchArea {
  ScratchArea() {
    for (const Robot& robot : kRobots) {
      for (AreaFormat format : {AreaFormat::FidoMsg, AreaFormat::Squish, AreaFormat::Jam}) {
        testing::WriteFile(TemplatePath(robot, format), TemplateFor(robot, format, work.path()));
      }
    }
  }
  std::string TemplatePath(const Robot& robot, AreaFormat format) const {
    return templates / (std::to_string(static_cast<int>(format)) + robot.templateName);
  }
  testing::TempDir templates;
  testing::TempDir work;
};

// The reports in the area of the format: *.MSG files, or Squish or JAM
// messages laid out with the same names, subject and text (a Squish text
// with its kludges and its NUL, as some programs store it).
void WriteReports(AreaFormat format, const std::vector<testing::MsgFile>& reports, const std::string& dir) {
  if (format == AreaFormat::FidoMsg) {
    for (std::size_t i = 0; i < reports.size(); ++i) {
      testing::WriteFile(dir + "/" + std::to_string(i + 1) + ".msg", testing::BuildMsgFile(reports[i]));
    }
  } else if (format == AreaFormat::Squish) {
    testing::SquishFixture fixture;
    for (const testing::MsgFile& report : reports) {
      testing::SquishFixtureMessage m;
      m.from = report.from;
      m.to = report.to;
      m.subject = report.subject;
      m.control = std::string(1, '\0');
      m.text = report.text + '\0';
      fixture.messages.push_back(m);
    }
    testing::WriteSquishArea(dir + "/area", testing::LayOutSquishArea(fixture));
  } else {
    testing::JamTestArea area;
    for (const testing::MsgFile& report : reports) {
      area.messages.push_back(testing::JamMessageOf(report.from, report.to, report.subject, report.text));
    }
    testing::WriteJamFiles(dir + "/area", testing::LayOutJamArea(area));
  }
}

// The packet, if the run claims one, is complete under its final name.
void CheckPackets(const RunContext& run, const std::string& outDir) {
  const std::vector<std::string> names = testing::ListDirectory(outDir);
  QUORVEX_FUZZ_CHECK(names.size() == (run.digestWritten ? 1u : 0u));
  if (names.empty()) return;
  QUORVEX_FUZZ_CHECK(names[0].ends_with(".pkt"));
  testing::Packet packet;
  QUORVEX_FUZZ_CHECK(testing::ParsePacket(testing::ReadFile(outDir + "/" + names[0]), packet));
  QUORVEX_FUZZ_CHECK(packet.endMarkFound && packet.trailingBytes == 0 && !packet.messages.empty());
}

void RunReports(std::string_view input) {
  if (input.empty()) return;
  const std::uint8_t control = static_cast<std::uint8_t>(input.front());
  input.remove_prefix(1);
  const Robot& robot = kRobots[(control & 1) | ((control >> 4) & 2)];
  const Profile& profile = ProfileOf(control >> 1);
  const AreaFormat format = kFormats[(control >> 3) & 3];

  static const ScratchArea area;
  const testing::TempDir& work = area.work;
  EmptyDirectory(work.path());
  testing::MakeTestDirectory(work / "reports");
  testing::MakeTestDirectory(work / "out");
  std::vector<testing::MsgFile> reports;
  for (std::string_view text : SplitInput(input, '\f', kMaxReports)) reports.push_back(robot.report(std::string(text)));
  WriteReports(format, reports, work / "reports");

  testing::ConsoleCapture console;
  testing::TestClock clock{kClockStart};
  RunContext run(profile);
  RunSource(robot.kind, ShortString(area.TemplatePath(robot, format)), run);
  platform::CurrentEnvironment().ForgetCachedListings();
  CheckPackets(run, work / "out");
}

}  // namespace
}  // namespace quorvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvex::fuzzing::RunReports(quorvex::fuzzing::AsText(data, size));
  return 0;
}
