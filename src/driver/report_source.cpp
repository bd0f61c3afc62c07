#include "driver/report_source.h"

#include <memory>

#include "driver/console_log.h"
#include "msgbase/base_factory.h"
#include "platform/signals.h"
#include "scan/report_scanner.h"
#include "template/template.h"

namespace quorvex {

namespace {

void WalkArea(MessageBase& base, ReportScanner& scanner) {
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) scanner.ProcessMessage(base);
}

// The area stays open through the cooking: reports are marked only once
// their digest is safe, so a failed packet leaves them for the next run.
void ScanAndCook(const TemplateBlocks& blocks, ReportScanner& scanner, RunContext& run) {
  LogScanStart(run.settings.source);
  std::unique_ptr<MessageBase> base;
  if (!OpenBase(run.settings.source, base, run.profile)) {
    LogBaseUnopenable();
    return;
  }
  WalkArea(*base, scanner);
  {
    // An interruption between the packet and the marks would digest the
    // reports twice.
    const platform::CriticalSection holdSignals;
    if (scanner.Cook(blocks)) scanner.MarkReports(*base);
  }
  CloseBase(base);
}

}  // namespace

void RunSource(ScannerKind kind, const ShortString& templatePath, RunContext& run) {
  std::unique_ptr<ReportScanner> scanner = MakeScanner(kind, run);
  TemplateBlocks blocks;
  if (ParseTemplate(templatePath, run.settings, blocks)) ScanAndCook(blocks, *scanner, run);
  LogEndOfSource();
}

}  // namespace quorvex
