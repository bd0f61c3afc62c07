#pragma once
// One report source: parse its template, walk its report area with the
// scanner of its kind, cook the digest, then mark the digested reports.

#include "fido/short_string.h"
#include "scan/run_context.h"
#include "scan/scanner_factory.h"

namespace quorvex {

void RunSource(ScannerKind kind, const ShortString& templatePath, RunContext& run);

}  // namespace quorvex
