// Squish and JAM report areas under the scanner when their files fail it: a
// file that another program replaced while the run held it, and a JAM base
// header that cannot be written back at the close.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "layouts/jam_area.h"
#include "layouts/squish_area.h"
#include "report_scanner_fixture.h"
#include "support/fault_environment.h"

namespace quorvex::testing {
namespace {

class AreaFaultsTest : public ReportScanTest {
 protected:
  // Two FastEcho reports in a Squish or a JAM area "area".
  void LaySquish() {
    SquishFixture fixture;
    for (const char* tag : {"RU.ONE", "RU.TWO"}) {
      SquishFixtureMessage m;
      m.from = "FastEcho";
      m.to = "SysOp";
      m.subject = kFastEchoSubject;
      m.control = std::string("\x01MSGID: 2:5020/1 12345678") + '\0';
      m.text = "Created " + std::string(tag) + " 2:5020/1\r";
      fixture.messages.push_back(m);
    }
    const SquishFixtureFiles files = LayOutSquishArea(fixture);
    WriteFile(dir / "area.sqd", files.sqd);
    WriteFile(dir / "area.sqi", files.sqi);
    run.settings.source = ShortString(std::string("S").append(dir / "area"));
  }
  void LayJam() {
    JamTestArea area;
    for (const char* tag : {"RU.ONE", "RU.TWO"}) {
      const std::string text = "\x01MSGID: 2:5020/1 12345678\rCreated " + std::string(tag) + " 2:5020/1\r";
      area.messages.push_back(JamMessageOf("FastEcho", "SysOp", kFastEchoSubject, text));
    }
    const JamTestFiles files = LayOutJamArea(area);
    WriteFile(dir / "area.jhr", files.jhr);
    WriteFile(dir / "area.jdx", files.jdx);
    WriteFile(dir / "area.jdt", files.jdt);
    run.settings.source = ShortString(std::string("J").append(dir / "area"));
  }
  std::string Cooked() const {
    return ScanStart() + "encountered creation of area \"RU.ONE\" by 2:5020/1.0.\r\n"
                         "encountered creation of area \"RU.TWO\" by 2:5020/1.0.\r\n"
                         "cooking 2 item(s)... cooked\r\n" + PacketLines();
  }

  const std::string kFastEchoSubject = "Area database update information";
};

// Copies put in place of the area's files while the packet is written: the
// marks would go into files no name leads to any more, so every one is
// refused and the copies stay as they were.
TEST_F(AreaFaultsTest, AreaFilesReplacedDuringTheRunRefuseEveryMark) {
  struct Case {
    const char* format;
    std::function<void()> lay;
    std::vector<const char*> extensions;
    const char* code;
  } cases[] = {
      {"Squish", [this] { LaySquish(); }, {".sqd", ".sqi"}, "00003008"},
      {"JAM", [this] { LayJam(); }, {".jhr", ".jdx", ".jdt"}, "00002009"},
  };
  blocks.item = {"@name"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    std::filesystem::remove_all(dir / "out");
    std::filesystem::create_directory(dir / "out");
    c.lay();
    std::map<std::string, std::string> copies;
    FaultEnvironment watched(Faults{.pathSuffix = ".tmp"});
    watched.onCall = [&](Call call, int, std::string_view) {
      if (call == Call::kOpen) {
        for (const char* extension : c.extensions) {
          const std::string path = dir / (std::string("area") + extension);
          copies[path] = ReadFile(path);
          WriteFile(path + ".new", copies[path]);
          std::filesystem::rename(path + ".new", path);
        }
      }
    };
    console.Clear();
    Scan(ScannerKind::FastEcho);
    EXPECT_EQ(console.text(), Cooked() + "unable to write message 1, rc=#" + c.code + "\r\n" +
                                  "unable to write message 2, rc=#" + c.code + "\r\n");
    for (const auto& [path, bytes] : copies) EXPECT_EQ(ReadFile(path), bytes) << path;
  }
}

TEST_F(AreaFaultsTest, AJamBaseHeaderThatCannotBeWrittenBackIsLogged) {
  LayJam();
  blocks.item = {"@name"};
  // The two marks' headers go through; the base header at the close does not.
  const FaultEnvironment faults(Faults{.call = Call::kWrite, .nth = 3, .pathSuffix = ".jhr"});
  Scan(ScannerKind::FastEcho);
  EXPECT_EQ(console.text(), Cooked() + "unable to write messagebase header, rc=#00002009\r\n");
  EXPECT_EQ(GetLe32(ReadFile(dir / "area.jhr"), kBaseModCounter), 0u);
}

}  // namespace
}  // namespace quorvex::testing
