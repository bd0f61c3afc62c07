// A *.MSG area of one message file made of the input: open, walk, read every
// line, rewrite kludges and the subject, write back, and read it again.
//
// The first byte steers the run:
//   bit 0     the rest is the message text behind a fixed report header;
//             otherwise the rest is the whole file, header included
//   bits 1-2  the build: OS/2, Win32, DOS, OS/2
//   bit 3     a netmail area, whose addresses are written back too
//   bit 4     the file is 32768.msg (beyond the DOS build's numbers), not 1.msg

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base_harness.h"
#include "fido/profile.h"
#include "fuzz_support.h"
#include "msgbase/base_factory.h"
#include "msgbase/message_base.h"
#include "support/console_capture.h"
#include "support/fixtures.h"
#include "support/report_fixtures.h"
#include "support/test_clock.h"
#include "support/test_support.h"

namespace quorvex::fuzzing {
namespace {

constexpr std::uint8_t kTextOnly = 0x01;
constexpr std::uint8_t kNetmail = 0x08;
constexpr std::uint8_t kHighNumber = 0x10;
constexpr std::int32_t kLastReadUser = 3;

std::string MessageFileBytes(std::uint8_t control, std::string_view rest) {
  if (!(control & kTextOnly)) return std::string(rest);
  testing::MsgFile report = testing::FastEchoReport(std::string(rest));
  report.terminated = false;
  return testing::BuildMsgFile(report);
}

// Marks the message as the report scanner does, after rewriting kludges;
// then checks that the message reads back as it was written.
void RewriteMessage(MessageBase& base, bool netmail, const FidoAddress& origin, const FidoAddress& destination) {
  base.ReplaceLine("\x01PID:", "\x01PID: Quorvex fuzz");
  base.DeleteLines("\x01PATH:");
  if (netmail) base.SetAddresses(origin, destination);
  TimeStamp written;
  base.GetDateWritten(written);
  base.SetDateWritten(written);
  base.SetFrom(base.GetFrom());
  base.SetAttribute(MessageAttribute::Sent, true);
  const ShortString subject = base.GetSubject() + " [processed]";
  base.SetSubject(subject);
  const std::string text = WholeTextOf(base);
  if (!base.WriteMessage()) return;
  base.CloseMessage();

  QUORVEX_FUZZ_CHECK(base.OpenMessage());
  QUORVEX_FUZZ_CHECK(base.GetSubject() == subject.view().substr(0, 71));
  QUORVEX_FUZZ_CHECK(WholeTextOf(base) == text);
}

void RunArea(std::string_view input) {
  if (input.empty()) return;
  const std::uint8_t control = static_cast<std::uint8_t>(input.front());
  input.remove_prefix(1);
  const Profile& profile = ProfileOf(control >> 1);

  static const testing::TempDir scratch;
  EmptyDirectory(scratch.path());
  testing::WriteFile(scratch / ((control & kHighNumber) ? "32768.msg" : "1.msg"), MessageFileBytes(control, input));

  testing::ConsoleCapture console;
  testing::TestClock clock{kClockStart};
  std::unique_ptr<MessageBase> base;
  QUORVEX_FUZZ_CHECK(OpenBase("M" + scratch.path(), base, profile));
  base->SetAreaFlag(kAreaNetmail, (control & kNetmail) != 0);
  for (base->SeekMessage(1); base->HasCurrent(); base->NextMessage()) {
    if (!base->OpenMessage()) continue;
    FidoAddress origin, destination;
    ReadMessage(*base, origin, destination);
    RewriteMessage(*base, (control & kNetmail) != 0, origin, destination);
    base->CloseMessage();
    // A user past the end of the lastread file makes it grow.
    base->SetLastRead(kLastReadUser, base->CurrentNumber());
    QUORVEX_FUZZ_CHECK(base->GetLastRead(kLastReadUser) == (profile.hasLastRead ? base->CurrentNumber() : 0));
  }
  QUORVEX_FUZZ_CHECK(CloseBase(base));
}

}  // namespace
}  // namespace quorvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvex::fuzzing::RunArea(quorvex::fuzzing::AsText(data, size));
  return 0;
}
