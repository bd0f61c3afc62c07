// Where the packet goes, how its name is chosen, and what a failure leaves:
// a packet exists under its .pkt name only when complete, and nothing else
// is left behind or overwritten.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "digest_writer_fixture.h"
#include "fido/serial.h"
#include "scan/digest_writer.h"
#include "support/fault_environment.h"
#include "support/fixtures.h"
#include "support/signal_recorder.h"

namespace quorvex::testing {
namespace {

const platform::ClockReading kMoment{2026, 3, 5, 7, 4, 9, 0};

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

TEST_F(DigestWriterTest, EmptyDestinationMeansTheCurrentDirectory) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  run.settings.destinationDir = "";
  const bool written = Write({"one line"});
  std::filesystem::current_path(previous);
  ASSERT_TRUE(written);
  const std::string name = OnlyPacket();
  EXPECT_EQ(console.text().substr(0, console.text().find('\n') + 1), "producing " + name + "...\r\n");
}

TEST_F(DigestWriterTest, TakenNamesMoveOnAndStayUntouched) {
  // Every serial the clock can give during the first reads is taken, by a
  // packet or by another writer's temporary file.
  std::set<std::string> taken;
  for (int h = 0; h < 10; ++h) {
    const std::string serial = HexLongLower(SerialFromClock(2026, 3, 5, 7, 4, 9, h)).str();
    const std::string name = serial + (h % 2 ? ".tmp" : ".pkt");
    WriteFile(dir / name, "foreign " + name);
    taken.insert(name);
  }
  ASSERT_TRUE(Write({"one line"}));
  std::vector<std::string> fresh;
  for (const std::string& name : ListDirectory(dir.path())) {
    if (taken.count(name)) {
      EXPECT_EQ(ReadFile(dir / name), "foreign " + name);
    } else {
      fresh.push_back(name);
    }
  }
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].substr(8), ".pkt");
  EXPECT_FALSE(taken.count(fresh[0].substr(0, 8) + ".tmp"));
  EXPECT_EQ(console.text().substr(0, console.text().find('\n') + 1), ProducingLine(fresh[0]));
}

TEST_F(DigestWriterTest, NameTakenBetweenCheckAndCreateMovesOn) {
  std::string stolen;
  FaultEnvironment& environment = InstallFaults();
  environment.onCall = [&stolen](Call call, int, std::string_view name) {
    if (call == Call::kOpen && stolen.empty()) {
      stolen = std::string(name);
      WriteFile(stolen, "another writer");
    }
  };
  ASSERT_TRUE(Write({"one line"}));
  EXPECT_EQ(ReadFile(stolen), "another writer");
  const std::vector<std::string> names = ListDirectory(dir.path());
  ASSERT_EQ(names.size(), 2u);
  const std::string packet = names[0].substr(8) == ".pkt" ? names[0] : names[1];
  EXPECT_NE(packet.substr(0, 8), std::filesystem::path(stolen).stem().string());
  EXPECT_EQ(console.text().substr(0, console.text().find('\n') + 1), ProducingLine(packet));
}

TEST_F(DigestWriterTest, PacketsAndMessageIdsOfOneRunAreAllDistinct) {
  {
    TestClock clock(kMoment);  // one clock for the run: it never goes back
    ASSERT_TRUE(WriteDigest({lines}, run));
    ASSERT_TRUE(WriteDigest({lines}, run));
  }
  const std::vector<std::string> names = ListDirectory(dir.path());
  ASSERT_EQ(names.size(), 2u);
  std::set<std::string> serials;
  for (const std::string& name : names) {
    serials.insert(name.substr(0, 8));
    const std::string packet = ReadFile(dir / name);
    for (std::size_t at = packet.find("\x01MSGID: "); at != std::string::npos; at = packet.find("\x01MSGID: ", at + 1)) {
      serials.insert(packet.substr(at + 17, 8));
    }
  }
  EXPECT_EQ(serials.size(), 2u + 2u * 2u);  // two names, two messages each
}

TEST_F(DigestWriterTest, UncreatablePacketLeavesTheFlagAsItWas) {
  const std::string tooLong = dir.path() + "/" + std::string(250 - dir.path().size(), 'd') + "/";
  struct Case {
    std::string what, destination;
  };
  for (const Case& c : {Case{"missing directory", dir.path() + "/missing/"},
                        Case{"a file where the directory should be", dir.path() + "/plain/"},
                        Case{"a name that would not fit", tooLong}}) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "plain", "a file");
    for (bool before : {false, true}) {
      run.digestWritten = before;
      run.settings.destinationDir = ShortString(c.destination);
      console.Clear();
      EXPECT_FALSE(Write(lines));
      const std::string& text = console.text();
      EXPECT_EQ(run.digestWritten, before);
      ASSERT_EQ(text.substr(0, 10), "producing ");
      EXPECT_EQ(text.substr(text.find('\n') + 1), "unable to create, rc=#FFFFFFFE\r\n");
    }
    EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"plain"});
  }
}

// Root ignores directory permissions, so the writer runs in a child that
// gives them up; its exit code tells what went wrong.
TEST_F(DigestWriterTest, ReadOnlyDirectoryCannotTakeAPacket) {
  const std::string locked = dir / "locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  run.settings.destinationDir = ShortString(locked + "/");
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(10);
    if (Write(lines)) _exit(1);
    if (run.digestWritten) _exit(2);
    const std::string& text = console.text();
    _exit(text.substr(text.find('\n') + 1) == "unable to create, rc=#FFFFFFFE\r\n" ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: flag set, 3: console, 10: could not drop rights";
  EXPECT_TRUE(ListDirectory(locked).empty());
}

// Every write of the packet, refused in turn: no .pkt, no .tmp, the write
// error on the console and the flag unchanged.
TEST_F(DigestWriterTest, RefusedWriteAnywhereLeavesNothing) {
  FaultEnvironment& environment = InstallFaults();
  const int writes = PacketWrites();
  ASSERT_GT(writes, 8);  // every block of both messages

  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " refused");
    environment.SetFaults({.call = Call::kWrite, .nth = environment.Calls(Call::kWrite) + n});
    console.Clear();
    EXPECT_FALSE(Write(lines));
    EXPECT_FALSE(run.digestWritten);
    EXPECT_TRUE(ListDirectory(dir.path()).empty());
    ExpectWriteError();
    if (HasFailure()) break;
  }
}

// A SIGTERM sent while the packet is written waits until it is published.
TEST_F(DigestWriterTest, ATerminationSignalWaitsForTheWholePacket) {
  FaultEnvironment& environment = InstallFaults();
  const int writes = PacketWrites();
  const int middle = environment.Calls(Call::kWrite) + writes / 2;
  const SignalRecorder signal;
  bool heldOff = false;
  environment.onCall = [&](Call call, int n, std::string_view) {
    if (call != Call::kWrite || n != middle) return;
    std::raise(SIGTERM);
    heldOff = !signal.Delivered();
  };
  ASSERT_TRUE(Write(lines));
  EXPECT_TRUE(heldOff);
  EXPECT_TRUE(signal.Delivered());
  Packet packet;
  EXPECT_TRUE(ParsePacket(ReadFile(dir / OnlyPacket()), packet));
  EXPECT_EQ(packet.messages.size(), 2u);
}

// The last block of the packet goes out with the fsync: its write refused,
// onto a full disk, the fsync and the close refused.
TEST_F(DigestWriterTest, RefusedFlushSyncOrCloseLeavesNothing) {
  FaultEnvironment& environment = InstallFaults();
  const int lastWrite = PacketWrites();
  struct Case {
    const char* what;
    Faults faults;
  };
  for (const Case& c : {Case{"last flush refused", {.call = Call::kWrite, .nth = lastWrite}},
                        Case{"last flush onto a full disk", {.call = Call::kWrite, .nth = lastWrite, .diskFull = true}},
                        Case{"fsync refused", {.call = Call::kSync, .nth = 1}},
                        Case{"close refused", {.call = Call::kClose, .nth = 1}}}) {
    SCOPED_TRACE(c.what);
    FaultEnvironment failing(c.faults);
    console.Clear();
    EXPECT_FALSE(Write(lines));
    EXPECT_FALSE(run.digestWritten);
    EXPECT_TRUE(ListDirectory(dir.path()).empty());
    EXPECT_NE(console.text().find("\r\nsplitted at "), std::string::npos);
    ExpectWriteError();
  }
  EXPECT_GT(environment.Calls(Call::kWrite), 0);
}

TEST_F(DigestWriterTest, PublishNeverReplacesAFileThatAppeared) {
  // Another program takes the final name while the packet is written.
  std::string taken;
  FaultEnvironment& environment = InstallFaults();
  environment.SetFaults({.pathSuffix = ".tmp"});
  environment.onCall = [&taken](Call call, int, std::string_view path) {
    if (call != Call::kOpen) return;
    taken = std::string(path.substr(0, path.size() - 4)) + ".pkt";
    WriteFile(taken, "another packet");
  };
  EXPECT_FALSE(Write(lines));
  EXPECT_FALSE(run.digestWritten);
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{std::filesystem::path(taken).filename().string()});
  EXPECT_EQ(ReadFile(taken), "another packet");
  ExpectWriteError();
}

}  // namespace
}  // namespace quorvex::testing
