/*
 * Creates the reader for a kind; the caller owns it, and the run it keeps a reference to must
 * outlive it.
 */
#include "scan/scanner_factory.h"

#include "scan/allfix_scanner.h"
#include "scan/fastecho_scanner.h"
#include "scan/hpt_scanner.h"
#include "scan/htick_scanner.h"

namespace quorvex {

std::unique_ptr<ReportScanner> MakeScanner(ScannerKind kind, RunContext& run) {
  switch (kind) {
    case ScannerKind::FastEcho: return std::make_unique<FastEchoScanner>(run);
    case ScannerKind::Hpt: return std::make_unique<HptScanner>(run);
    case ScannerKind::Htick: return std::make_unique<HtickScanner>(run);
    case ScannerKind::Allfix: break;
  }
  // Allfix breaks out of the switch to here, so a path without a return value cannot arise.
  return std::make_unique<AllfixScanner>(run);
}

}  // namespace quorvex
