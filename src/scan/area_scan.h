#pragma once
// One report source's area from start to end: open it, finish the marks a
// run stopped early left in its journal, let the scanner judge every
// message, cook the digest, mark the reports once the digest is safe, and
// close the area. The driver and the tests run a source through this.

#include "scan/report_scanner.h"
#include "scan/run_context.h"
#include "template/template.h"

namespace quorvex {

void ScanReportArea(ReportScanner& scanner, const TemplateBlocks& blocks, RunContext& run);

}  // namespace quorvex
