#include "scan/report_marks.h"

#include <string_view>

#include "fido/console.h"
#include "fido/text.h"
#include "msgbase/message_base.h"

namespace quorvex {

namespace {

constexpr std::string_view kProcessedMark = " [processed]";

enum class MarkOutcome { kMarked, kNotTheReport, kFailed };

// Only the message that was read is marked; anything else now under its
// number is left alone, with the write failure code.
MarkOutcome MarkReport(MessageBase& base, const FoundReport& report) {
  const std::int32_t number = report.number;
  base.SeekMessage(number);
  if (base.CurrentNumber() != number) {
    // The area shrank meanwhile: what the report became is not ours to mark.
    base.RefuseWrite();
    return MarkOutcome::kNotTheReport;
  }
  if (!base.OpenMessage() || !base.TextReadWhole()) {
    LogMessageFailure("unable to open message #", number, base);
    base.CloseMessage();
    return MarkOutcome::kFailed;
  }
  MarkOutcome outcome = MarkOutcome::kMarked;
  if (FingerprintOf(base) != report.fingerprint) {
    base.RefuseWrite();
    outcome = MarkOutcome::kNotTheReport;
  } else {
    base.SetSubject(base.GetSubject() + kProcessedMark);
    if (!base.WriteSubject()) outcome = MarkOutcome::kFailed;
  }
  base.CloseMessage();
  if (outcome == MarkOutcome::kFailed) LogMessageFailure("unable to write message ", number, base);
  return outcome;
}

}  // namespace

void LogMessageFailure(std::string_view what, std::int32_t number, MessageBase& base) {
  ConsoleWrite({what, IntToStr(number), ", rc=#", HexLong(base.ErrorCode()), "\r\n"});
}

void MarkReports(MessageBase& base, const std::vector<FoundReport>& reports) {
  for (const FoundReport& report : reports) {
    if (MarkReport(base, report) == MarkOutcome::kNotTheReport) {
      LogMessageFailure("unable to write message ", report.number, base);
    }
  }
}

void CompleteMarks(MessageBase& base, const std::vector<FoundReport>& reports) {
  for (const FoundReport& report : reports) MarkReport(base, report);
}

}  // namespace quorvex
