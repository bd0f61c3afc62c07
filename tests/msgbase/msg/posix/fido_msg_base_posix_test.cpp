// The *.MSG base against what only POSIX has: a SIGTERM held off while a
// message is written, and names beginning with "." hidden, as on OS/2's
// and DOS's hidden files.

#include <sys/stat.h>

#include <csignal>

#include "msg/msg_area.h"
#include "support/fault_environment.h"
#include "support/posix/signal_recorder.h"

namespace quorvex::testing {
namespace {

// A SIGTERM sent while a message is written waits until it is written whole.
TEST_F(MsgArea, ATerminationSignalWaitsForTheWholeMessage) {
  Put("1.msg", SampleMsgFile());
  FaultEnvironment counted;
  const SignalRecorder signal;
  bool heldOff = false;
  counted.onCall = [&](Call call, int, std::string_view) {
    if (call != Call::kWrite) return;
    std::raise(SIGTERM);
    heldOff = !signal.Delivered();
  };
  Open();
  ASSERT_TRUE(OpenNumber(1));
  base_->SetSubject("Marked");
  ASSERT_TRUE(base_->WriteMessage());
  EXPECT_TRUE(heldOff);
  EXPECT_TRUE(signal.Delivered());
  EXPECT_EQ(MsgSubject(ReadFile(dir_ / "1.msg")), "Marked");
}

TEST_F(MsgArea, ReadOnlyFilesCountHiddenOnesDoNot) {
  Put("1.msg", SampleMsgFile());
  Put(".2.msg", SampleMsgFile());
  ASSERT_EQ(chmod((dir_ / "1.msg").c_str(), 0400), 0);
  Open();
  EXPECT_EQ(base_->MessageCount(), 1);  // the read-only file is part of the area
  EXPECT_TRUE(base_->MessageExists(1));
}

}  // namespace
}  // namespace quorvex::testing
