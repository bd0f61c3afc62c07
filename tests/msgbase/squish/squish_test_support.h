#pragma once
// A Squish area in a scratch directory for the tests of the Squish base:
// laid out from a fixture, opened through SquishBase, and read back as bytes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "msgbase/squish/squish_base.h"
#include "squish_chain_check.h"
#include "squish_layout.h"
#include "support/test_support.h"

namespace quorvex::testing {

// A message with a MSGID kludge and a text of lines, as this system stores it.
SquishFixtureMessage StoredMessage(std::string from, std::string to, std::string subject, std::string lines);

// Three messages, the second with a free frame of 40 bytes before it and
// one of 1000 bytes after it.
SquishFixture ThreeMessages();

class SquishArea : public ::testing::Test {
 protected:
  void Lay(const SquishFixture& fixture) {
    files_ = LayOutSquishArea(fixture);
    EXPECT_EQ(SquishChainFaults(files_.sqd, files_.sqi), "");
    WriteSquishArea(base_, files_);
  }
  void LayHusky() {
    WriteFile(base_ + ".sqd", ReadFile(HuskyFixture("sqd")));
    WriteFile(base_ + ".sqi", ReadFile(HuskyFixture("sqi")));
  }
  // Writes files_ again, after a test changed them.
  void Rewrite() { WriteSquishArea(base_, files_); }
  std::unique_ptr<SquishBase> Open(const Profile& profile = Profile::os2) {
    auto base = std::make_unique<SquishBase>(profile);
    EXPECT_TRUE(base->OpenArea(base_)) << std::hex << base->ErrorCode();
    return base;
  }
  // Opens message number n of the base; false with the base's code when it does not.
  static bool OpenNumber(SquishBase& base, std::int32_t number) {
    base.SeekMessage(number);
    return base.CurrentNumber() == number && base.OpenMessage();
  }
  std::string Sqd() const { return ReadFile(base_ + ".sqd"); }
  std::string Sqi() const { return ReadFile(base_ + ".sqi"); }
  std::string ChainFaults() const { return SquishChainFaults(Sqd(), Sqi()); }

  TempDir dir_;
  std::string base_ = dir_ / "area";
  SquishFixtureFiles files_;
};

}  // namespace quorvex::testing
