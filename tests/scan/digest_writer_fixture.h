#pragma once
// What the digest writer tests share: a clock that stands still but for one
// hundredth per read, the captured console, the standard stream factories,
// and a run whose settings point into a scratch directory.

#include <gtest/gtest.h>

#include <string>

#include "fido/profile.h"
#include "fido/stream_factories.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "scan/run_context.h"
#include "support/test_support.h"

namespace quorvex::testing {

// Every read moves on by a fixed step (one hundredth unless asked), so serial
// generators never stall; with the default step the seconds stay put for the
// first hundred reads. Days never change: tests start early enough.
class SteppingClock : public platform::Clock {
 public:
  explicit SteppingClock(const platform::ClockReading& start, int stepHundredths = 1)
      : now_(start), step_(stepHundredths) {
    platform::SetClock(this);
  }
  ~SteppingClock() override { platform::SetClock(nullptr); }
  SteppingClock(const SteppingClock&) = delete;
  SteppingClock& operator=(const SteppingClock&) = delete;

  platform::ClockReading Now() override {
    const platform::ClockReading reading = now_;
    now_.hundredths += step_;
    now_.second += now_.hundredths / 100;
    now_.hundredths %= 100;
    now_.minute += now_.second / 60;
    now_.second %= 60;
    now_.hour += now_.minute / 60;
    now_.minute %= 60;
    return reading;
  }

 private:
  platform::ClockReading now_;
  int step_;
};

class ConsoleCapture {
 public:
  ConsoleCapture() { platform::SetConsoleCapture(&text_); }
  ~ConsoleCapture() { platform::SetConsoleCapture(nullptr); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  const std::string& text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

// A run with a complete set of digest settings; the packet goes into the
// directory given (which ends in a separator, as the template parser leaves it).
class DigestRunTest : public ::testing::Test {
 protected:
  DigestRunTest() : DigestRunTest(Profile::os2) {}
  explicit DigestRunTest(const Profile& profile) : run(profile) {
    InstallStandardStreamFactories(profile);
    TemplateSettings& s = run.settings;
    s.destinationDir = ShortString(dir.path() + "/");
    s.pktSource = FidoAddress{2, 5020, 1, 0};
    s.pktDestination = FidoAddress{2, 5020, 9999, 0};
    s.pktPassword = "";
    s.msgArea = "DIGEST";
    s.msgFromAddress = FidoAddress{2, 5020, 1, 0};
    s.msgFromName = "Area Digest";
    s.msgToName = "All";
    s.msgSubject = "New areas";
  }
  // Any fault-injecting factory a test installed goes with the test.
  ~DigestRunTest() override { InstallStandardStreamFactories(run.profile); }

  TempDir dir;
  RunContext run;
};

}  // namespace quorvex::testing
