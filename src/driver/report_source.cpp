/*
 * Makes the scanner, then parses the template and walks the area only if parsing succeeded; the
 * closing log line is written either way. Settings live in the run, not here.
 */
#include "driver/report_source.h"

#include <memory>

#include "driver/console_log.h"
#include "scan/area_scan.h"
#include "scan/report_scanner.h"
#include "template/template.h"

namespace quorvex {

void RunSource(ScannerKind kind, const ShortString& templatePath, RunContext& run) {
  std::unique_ptr<ReportScanner> scanner = MakeScanner(kind, run);
  TemplateBlocks blocks;
  if (ParseTemplate(templatePath, run.profile, run.settings, blocks)) ScanReportArea(*scanner, blocks, run);
  LogEndOfSource();
}

}  // namespace quorvex
