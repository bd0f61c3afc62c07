// Where the packet goes, how its name is chosen, and what a failure leaves:
// a packet exists under its .pkt name only when complete, and nothing else
// is left behind or overwritten.

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "digest_writer_test.h"
#include "fido/serial.h"
#include "support/fixtures.h"

namespace quorvex::testing {
namespace {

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
