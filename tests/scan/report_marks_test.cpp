// The marks of the reports a walk found, through the area that is still
// open: only a message still under its number as it was read is marked.

#include <gtest/gtest.h>

#include <vector>

#include "msgbase/msg/fido_msg_base.h"
#include "report_scanner_fixture.h"
#include "scan/report_marks.h"

namespace quorvex::testing {
namespace {

// A number past the area's end, and one whose message is not the report
// read: both refused with the area's write code and logged, and nothing
// else changes.
TEST_F(ReportScanTest, AReportNoLongerUnderItsNumberIsRefusedAndLogged) {
  AddMessage(1, FastEchoReport("Created RU.ONE 2:5020/1\r"));
  AddMessage(2, Report("Ivan", "Hello", "chat\r"));
  FidoMsgBase base(Profile::os2);
  ASSERT_TRUE(base.OpenArea(dir / "reports"));
  base.SeekMessage(1);
  ASSERT_TRUE(base.OpenMessage());
  const FoundReport report{1, FingerprintOf(base)};
  base.CloseMessage();
  const std::string chat = ReadFile(MessagePath(2));

  MarkReports(base, {FoundReport{7, report.fingerprint}, FoundReport{2, report.fingerprint}, report});
  EXPECT_EQ(console.text(), "unable to write message 7, rc=#00001004\r\n"
                            "unable to write message 2, rc=#00001004\r\n");
  EXPECT_EQ(SubjectOf(1), kFastEchoMarked);
  EXPECT_EQ(ReadFile(MessagePath(2)), chat);
}

}  // namespace
}  // namespace quorvex::testing
