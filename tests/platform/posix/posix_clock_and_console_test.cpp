// The clock and the console of the POSIX environment.
#include <fcntl.h>
#include <unistd.h>

#include <ctime>

#include "platform/environment.h"
#include "support/console_capture.h"
#include "support/test_clock.h"
#include "support/test_support.h"

namespace quorvex::platform {
namespace {

TEST(ClockTest, TheSystemClockReadsLocalTimeUntilATestInstallsAnother) {
  // The expected fields come from the C library's own breakdown of the same moment. tm_year counts
  // from 1900, and tm_gmtoff is in seconds, so a zone at UTC+5:30 gives 19800 / 60 = 330 minutes.
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  const ClockReading now = CurrentEnvironment().Now();
  EXPECT_EQ(now.year, local.tm_year + 1900);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.hundredths, 0);
  EXPECT_LE(now.hundredths, 99);
  EXPECT_EQ(now.utcOffsetMinutes, local.tm_gmtoff / 60);

  {
    testing::TestClock fixed({2001, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(CurrentEnvironment().Now().hundredths, 7);
  }
  // The block's end took the test clock away, so the current environment is the system's own
  // object again.
  EXPECT_EQ(&CurrentEnvironment(), &SystemEnvironment());
}

// Standard output pointed at a pipe for the length of a test.
class StdoutPipe {
 public:
  StdoutPipe() {
    EXPECT_EQ(::pipe(fds_), 0);
    // This duplicate is the way back to the real standard output. Once fds_[1] is closed,
    // descriptor 1 is the pipe's write end.
    saved_ = ::dup(STDOUT_FILENO);
    ::dup2(fds_[1], STDOUT_FILENO);
    ::close(fds_[1]);
  }
  ~StdoutPipe() {
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    if (fds_[0] >= 0) ::close(fds_[0]);
  }
  std::string Drain() {
    ::dup2(saved_, STDOUT_FILENO);  // the write end goes, so the read ends
    std::string data;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fds_[0], buf, sizeof buf)) > 0) data.append(buf, static_cast<std::size_t>(n));
    return data;
  }
  void CloseReadEnd() {
    ::close(fds_[0]);
    // The mark keeps the destructor from closing the number again, when it could belong to another
    // file.
    fds_[0] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
  int saved_ = -1;
};

TEST(ConsoleTest, BytesGoOutUntranslated) {
  // The length is given because the bytes hold a NUL, where a plain C string would end.
  const std::string bytes("line\r\n\x01kludge\0\x8F\r", 15);
  StdoutPipe out;
  SystemEnvironment().ConsoleWrite(bytes);
  EXPECT_EQ(out.Drain(), bytes);
}

TEST(ConsoleTest, ABrokenStandardOutputNeitherKillsNorBlocks) {
  // A write to a pipe without a reader raises SIGPIPE, which by default ends the process, so the
  // policy must stand before the write.
  SystemEnvironment().InstallSignalPolicy();
  StdoutPipe out;
  out.CloseReadEnd();
  SystemEnvironment().ConsoleWrite("nobody listens\r\n");
  SUCCEED();
}

TEST(ConsoleTest, CaptureTakesTheOutputInstead) {
  testing::ConsoleCapture captured;
  CurrentEnvironment().ConsoleWrite("abc");
  CurrentEnvironment().ConsoleWrite("def");
  EXPECT_EQ(captured.text(), "abcdef");
}

}  // namespace
}  // namespace quorvex::platform
