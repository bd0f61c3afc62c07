#pragma once
// The report reader an argument's prefix names.

#include <memory>

#include "scan/report_scanner.h"
#include "scan/run_context.h"

namespace quorvex {

enum class ScannerKind { Allfix, FastEcho, Hpt, Htick };

std::unique_ptr<ReportScanner> MakeScanner(ScannerKind kind, RunContext& run);

}  // namespace quorvex
