#include "scan/scanner_factory.h"

#include "scan/allfix_scanner.h"
#include "scan/fastecho_scanner.h"

namespace quorvex {

std::unique_ptr<ReportScanner> MakeScanner(ScannerKind kind, RunContext& run) {
  if (kind == ScannerKind::FastEcho) return std::make_unique<FastEchoScanner>(run);
  return std::make_unique<AllfixScanner>(run);
}

}  // namespace quorvex
