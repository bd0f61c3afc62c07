#pragma once
// What the digest writer tests share: a run whose settings point into a
// scratch directory.

#include <gtest/gtest.h>

#include <string>

#include "fido/profile.h"
#include "scan/run_context.h"
#include "support/test_clock.h"
#include "support/test_support.h"

namespace quorvex::testing {

// A run with a complete set of digest settings; the packet goes into the
// directory given (which ends in a separator, as the template parser leaves it).
class DigestRunTest : public ::testing::Test {
 protected:
  DigestRunTest() : DigestRunTest(Profile::os2) {}
  explicit DigestRunTest(const Profile& profile) : run(profile) {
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
  TempDir dir;
  RunContext run;
};

}  // namespace quorvex::testing
