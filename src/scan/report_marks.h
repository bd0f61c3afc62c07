#pragma once
// The marks of the reports a walk found: each report is looked up again by
// its number, checked against the fingerprint taken when it was read, and
// gets " [processed]" appended to its subject, the only field a mark writes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "scan/report_fingerprint.h"

namespace quorvex {

class MessageBase;

struct FoundReport {
  std::int32_t number;
  ReportFingerprint fingerprint;
  friend bool operator==(const FoundReport&, const FoundReport&) = default;
};

// The console line of a message that could not be opened or written:
// what, the number, and the area's code.
void LogMessageFailure(std::string_view what, std::int32_t number, MessageBase& base);

// Marks every report; one that could not be marked, or is no longer under
// its number as it was read, is logged with its number and the area's code.
void MarkReports(MessageBase& base, const std::vector<FoundReport>& reports);
// Marks the reports that are still under their numbers as they were read;
// the others were marked already, or went, and are passed over without a
// word. Only a mark that fails is logged.
void CompleteMarks(MessageBase& base, const std::vector<FoundReport>& reports);

}  // namespace quorvex
