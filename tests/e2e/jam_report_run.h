/*
 * Prepares a scratch JAM area for a run of the program and reads back what the run left. The
 * constructor of the fixture copies the area and writes both templates; a test then runs the
 * program in dir_, and looks at the marks through Subjects() and at the packets through
 * DigestsIn(). The template function and DigestsIn() take paths, so tests with a directory of
 * their own can use them without the fixture.
 */
#pragma once
// What the runs on JAM report areas share: the husky library's area and two
// templates over it in a scratch directory, and the digests of the packets
// a run made.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "layouts/jam_area.h"
#include "support/crashmail_system.h"
#include "support/fixtures.h"

namespace quorvex::testing {

inline const std::string kFastEchoSubject = "Area database update information";

// The source is a base path without extension or format letter, as the J is added here. An item
// reads like "AREA.10000001 by 2:5020/1.0".
inline std::string FastEchoTemplate(const std::string& source, const std::string& destinationDir) {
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

inline constexpr char kAllfixTemplate[] =
    "source: Jreports\n"
    "destination-msg-area: NEW.FILES\n"
    "destination-msg-subject: Files: @count\n"
    "item: @name|@comment|@dest|@group|@systems\n";

// The digest lines of every packet in the directory, behind AREA, MSGID and PID.
inline std::vector<std::vector<std::string>> DigestsIn(const std::string& directory) {
  std::vector<std::vector<std::string>> digests;
  for (const std::string& name : ListDirectory(directory)) {
    Packet packet;
    EXPECT_TRUE(ParsePacket(ReadFile(directory + "/" + name), packet)) << name;
    for (const PacketMessage& m : packet.messages) {
      const std::vector<std::string> lines = m.Lines();
      // The min keeps the start within a message of fewer than three lines, which gives an empty
      // digest.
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
    // Both paths are relative, so the program has to be started in dir_.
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

}  // namespace quorvex::testing
