// The /w32 program on a copy of the bundled examples, as the demo runs it,
// against what is committed beside this test: the log, every packet and
// every area file after the marks, with what comes from the clock masked.
// The Linux build and the Windows build under Wine both check it, so the two
// make the same packets and the same marks.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "fido/crc32.h"
#include "support/fixtures.h"

namespace quorvex::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kDemoArguments = {"fastecho:fastecho.tpl", "allfix:allfix.tpl", "fastecho:squish.tpl",
                                                 "allfix:jam.tpl",        "hpt:hpt.tpl",       "htick:htick.tpl"};

std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

// The line with a MSGID's serial as SERIAL and every date as YYYY-MM-DD.
std::string MaskedLine(std::string line) {
  if (line.starts_with("\x01MSGID: ") && line.size() >= 8 && IsSerial(line.substr(line.size() - 8))) {
    line.replace(line.size() - 8, 8, "SERIAL");
  }
  constexpr std::string_view kShape = "dddd-dd-dd";
  for (std::size_t at = 0; at + kShape.size() <= line.size(); ++at) {
    bool date = true;
    for (std::size_t i = 0; i < kShape.size() && date; ++i) {
      const char c = line[at + i];
      date = kShape[i] == 'd' ? c >= '0' && c <= '9' : c == kShape[i];
    }
    if (date) line.replace(at, kShape.size(), "YYYY-MM-DD");
  }
  return line;
}

// The packet with its date and time (header bytes 4 to 15), each message's
// date, the serial of each MSGID and the dates in the texts masked.
std::string MaskedPacket(const std::string& bytes) {
  Packet packet;
  EXPECT_TRUE(ParsePacket(bytes, packet));
  std::string header = packet.header;
  if (header.size() >= 16) header.replace(4, 12, 12, '\0');
  std::ostringstream out;
  out << "header " << Hex(header) << "\n";
  for (const PacketMessage& m : packet.messages) {
    out << "message " << m.type << " " << m.origNet << "/" << m.origNode << " " << m.destNet << "/" << m.destNode
        << " " << m.attributes << " " << m.cost << " to " << m.to << " from " << m.from << " subject " << m.subject
        << "\n";
    for (const std::string& line : m.Lines()) out << "  " << MaskedLine(line) << "\n";
  }
  return out.str();
}

std::string Crc32Of(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) crc = Crc32Update(crc, static_cast<std::uint8_t>(c));
  return Hex(std::string{static_cast<char>(crc >> 24), static_cast<char>(crc >> 16), static_cast<char>(crc >> 8),
                         static_cast<char>(crc)});
}

TEST(ExamplesRun, TheWin32BuildMakesTheCommittedPacketsAndMarks) {
  TempDir dir;
  const fs::path examples = std::string(QUORVEX_SOURCE_DIR) + "/examples";
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.is_directory() || entry.path().extension() == ".tpl") {
      fs::copy(entry.path(), dir / entry.path().filename().string(), fs::copy_options::recursive);
    }
  }
  MakeTestDirectory(dir / "out");
  const ProcessResult r = RunQuorvex(dir.path(), kDemoArguments, "quorvex-w32");
  EXPECT_EQ(r.exitCode, 1) << r.output;

  std::ostringstream seen;
  seen << MaskedPacketNames(r.output) << "\n";
  for (const std::string& name : ListDirectory(dir / "out")) seen << MaskedPacket(ReadFile(dir / "out/" + name));
  for (const char* area : {"reports", "squish", "jam", "robots"}) {
    for (const std::string& name : ListDirectory(dir / area)) {
      const std::string bytes = ReadFile(dir / (std::string(area) + "/" + name));
      seen << area << "/" << name << " " << bytes.size() << " " << Crc32Of(bytes) << "\n";
    }
  }
  const std::string expected = ReadFile(std::string(QUORVEX_SOURCE_DIR) + "/tests/e2e/fixtures/examples-w32.txt");
  EXPECT_EQ(seen.str(), expected);
}

}  // namespace
}  // namespace quorvex::testing
