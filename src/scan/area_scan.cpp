#include "scan/area_scan.h"

#include <memory>

#include "fido/console.h"
#include "fido/termination_hold.h"
#include "fido/text.h"
#include "msgbase/base_factory.h"
#include "scan/mark_journal.h"
#include "scan/pending_marks.h"
#include "scan/report_marks.h"

namespace quorvex {

namespace {

// The journal names the reports before the packet exists, so whatever
// stops the run between the packet and the marks, the next run marks them
// and never announces them again. It goes once the marks are durable: a
// crash of the system must not keep its removal and lose them. A walk that
// found no report wrote nothing, so there is nothing to make durable.
void CookAndMark(ReportScanner& scanner, const TemplateBlocks& blocks, MessageBase& base,
                 const ShortString& journalPath, const Profile& profile) {
  const TerminationHold holdTermination;
  MarkJournal journal(journalPath, profile, scanner.Reports());
  if (!scanner.Cook(blocks, journal) || scanner.Reports().empty()) return;
  MarkReports(base, scanner.Reports());
  if (base.SyncArea()) journal.Remove();
}

// What the area held in memory goes back to its files.
void CloseArea(std::unique_ptr<MessageBase>& base) {
  if (!base->CloseArea()) {
    ConsoleWrite({"unable to write messagebase header, rc=#", HexLong(base->ErrorCode()), "\r\n"});
  }
  DisposeBase(base);
}

}  // namespace

// The area stays open through the cooking: reports are marked only once
// their digest is safe, so a failed packet leaves them for the next run.
// Marks a run stopped early left pending are finished first.
void ScanReportArea(ReportScanner& scanner, const TemplateBlocks& blocks, RunContext& run) {
  ConsoleWrite({"hmm.. time to scan \"", run.settings.source, "\"...\r\n"});
  std::unique_ptr<MessageBase> base;
  if (!OpenBase(run.settings.source, base, run.profile)) {
    ConsoleWrite("WTF? unable to open this fucked messagebase... ough...\r\n");
    return;
  }
  const ShortString journalPath = MarkJournalPath(run.settings.source);
  if (FinishPendingMarks(*base, journalPath, run.profile)) {
    scanner.WalkArea(*base);
    CookAndMark(scanner, blocks, *base, journalPath, run.profile);
  }
  CloseArea(base);
}

}  // namespace quorvex
