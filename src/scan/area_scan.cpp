#include "scan/area_scan.h"

#include <memory>

#include "fido/console.h"
#include "fido/signal_hold.h"
#include "msgbase/base_factory.h"

namespace quorvex {

namespace {

void WalkArea(MessageBase& base, ReportScanner& scanner) {
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) scanner.ProcessMessage(base);
}

}  // namespace

// The area stays open through the cooking: reports are marked only once
// their digest is safe, so a failed packet leaves them for the next run.
void ScanReportArea(ReportScanner& scanner, const TemplateBlocks& blocks, RunContext& run) {
  ConsoleWrite({"hmm.. time to scan \"", run.settings.source, "\"...\r\n"});
  std::unique_ptr<MessageBase> base;
  if (!OpenBase(run.settings.source, base, run.profile)) {
    ConsoleWrite("WTF? unable to open this fucked messagebase... ough...\r\n");
    return;
  }
  WalkArea(*base, scanner);
  {
    // An interruption between the packet and the marks would digest the
    // reports twice.
    const CriticalSection holdSignals;
    if (scanner.Cook(blocks)) scanner.MarkReports(*base);
  }
  CloseBase(base);
}

}  // namespace quorvex
