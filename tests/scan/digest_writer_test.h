#pragma once
// The digest writer under test: each packet written at one moment through
// the fault environment, the console taken, and what a failure prints.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "digest_writer_fixture.h"
#include "scan/digest_writer.h"
#include "support/console_capture.h"
#include "support/fault_environment.h"

namespace quorvex::testing {

inline constexpr platform::ClockReading kMoment{2026, 3, 5, 7, 4, 9, 0};

class DigestWriterTest : public DigestRunTest {
 protected:
  // Every file the writer makes goes through the fault environment, which
  // counts the calls of them all.
  FaultEnvironment& InstallFaults() { return faults.emplace(); }
  // The writes of the packet's blocks; the last comes from the fsync's flush.
  int PacketWrites() {
    const int before = faults->Calls(Call::kWrite);
    EXPECT_TRUE(Write(lines));
    std::filesystem::remove(dir / OnlyPacket());
    run.digestWritten = false;
    return faults->Calls(Call::kWrite) - before;
  }

  bool Write(const std::vector<ShortString>& lines) {
    TestClock clock(kMoment);
    return WriteDigest({lines}, run);
  }
  std::string ProducingLine(const std::string& name) const {
    return "producing " + std::string(run.settings.destinationDir.view()) + name + "...\r\n";
  }
  void ExpectWriteError() const {
    const std::string& text = console.text();
    EXPECT_EQ(text.substr(0, 10), "producing ");
    const std::string error = "unable to write, rc=#FFFFFFFC\r\n";
    ASSERT_GE(text.size(), error.size());
    EXPECT_EQ(text.substr(text.size() - error.size()), error);
    EXPECT_EQ(text.find("finished"), std::string::npos);
  }
  // The name of the one packet in the directory.
  std::string OnlyPacket() const {
    const std::vector<std::string> names = ListDirectory(dir.path());
    EXPECT_EQ(names.size(), 1u);
    return names.empty() ? std::string() : names.back();
  }

  ConsoleCapture console;
  std::optional<FaultEnvironment> faults;  // over the console, so it goes first
  // Two messages, so a failure can hit either and the split between them.
  const std::vector<ShortString> lines = std::vector<ShortString>(200, ShortString(std::string(99, 'x')));
};

}  // namespace quorvex::testing
