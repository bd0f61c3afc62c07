#pragma once
// What the report scanner tests share: a *.MSG report area and a packet
// directory in a scratch directory, and one report source run as the driver
// runs it.

#include <memory>
#include <string>
#include <vector>

#include "digest_writer_fixture.h"
#include "scan/area_scan.h"
#include "scan/report_scanner.h"
#include "scan/scanner_factory.h"
#include "support/fixtures.h"
#include "support/report_fixtures.h"
#include "support/test_clock.h"
#include "support/test_support.h"

namespace quorvex::testing {

// The report area is "reports/", the packets go into "out/".
class ReportScanTest : public DigestRunTest {
 protected:
  ReportScanTest() {
    testing::MakeTestDirectory(dir / "reports");
    testing::MakeTestDirectory(dir / "out");
    run.settings.source = ShortString(std::string("M").append(dir / "reports"));
    run.settings.destinationDir = ShortString(dir / "out/");
  }

  std::string MessagePath(int number) const { return dir / ("reports/" + std::to_string(number) + ".msg"); }
  void AddMessage(int number, const MsgFile& m) { WriteFile(MessagePath(number), BuildMsgFile(m)); }
  std::string SubjectOf(int number) const { return MsgSubject(ReadFile(MessagePath(number))); }

  // One report source as the driver runs it.
  void Scan(ScannerKind kind) {
    std::unique_ptr<ReportScanner> scanner = MakeScanner(kind, run);
    ScanReportArea(*scanner, blocks, run);
  }
  // The first line of a scan's log.
  std::string ScanStart() const { return "hmm.. time to scan \"" + run.settings.source.str() + "\"...\r\n"; }

  std::vector<std::string> Packets() const { return ListDirectory(dir / "out"); }
  // The one message of the one packet.
  PacketMessage OnlyDigest() const {
    const std::vector<std::string> names = Packets();
    Packet packet;
    if (names.size() != 1 || !ParsePacket(ReadFile(dir / ("out/" + names[0])), packet) ||
        packet.messages.size() != 1) {
      ADD_FAILURE() << names.size() << " packet(s), or not one message";
      return {};
    }
    return packet.messages[0];
  }
  // The digest lines: the text after the AREA, MSGID and PID lines.
  std::vector<std::string> DigestLines() const {
    const std::vector<std::string> lines = OnlyDigest().Lines();
    return lines.size() < 3 ? lines : std::vector<std::string>(lines.begin() + 3, lines.end());
  }
  // What the digest writer prints for the one packet.
  std::string PacketLines() const {
    const std::string name = Packets().empty() ? std::string() : Packets()[0];
    const std::string packet = dir / ("out/" + name);
    return "producing " + packet + "...\r\n" + FinishedLine(ReadFile(packet).size());
  }

  TemplateBlocks blocks;
  ConsoleCapture console;
  TestClock clock{platform::ClockReading{2026, 3, 5, 7, 4, 9, 0}};
};

}  // namespace quorvex::testing
