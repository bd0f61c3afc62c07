// The digest writer against what only POSIX has: a directory whose
// permissions refuse the packet, and a SIGTERM held off while it is written.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "scan/digest_writer_test.h"
#include "support/fixtures.h"
#include "support/posix/signal_recorder.h"

namespace quorvex::testing {
namespace {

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

}  // namespace
}  // namespace quorvex::testing
