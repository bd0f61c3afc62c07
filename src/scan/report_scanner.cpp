#include "scan/report_scanner.h"

#include "fido/console.h"
#include "fido/text.h"
#include "macro/macro_engine.h"
#include "macro/program_variables.h"
#include "msgbase/message_base.h"
#include "scan/digest_writer.h"

namespace quorvex {

namespace {

void LogOpenFailure(MessageBase& base) { LogMessageFailure("unable to open message #", base.CurrentNumber(), base); }

}  // namespace

// The sender and subject decide first: most messages are passed over by
// their names in the base's own pass over its records, unopened, and the
// walk stops only where a report may be, or where only an open can tell.
void ReportScanner::WalkArea(MessageBase& base) {
  for (base.SeekMessage(1); base.SkipRejected(*this), base.HasCurrent(); base.NextMessage()) ProcessMessage(base);
}

// Only a report's text is read.
void ReportScanner::ProcessMessage(MessageBase& base) {
  if (!base.OpenMessage()) {
    LogOpenFailure(base);
    return;
  }
  if (IsReport(base.Names())) ReadReport(base);
  base.CloseMessage();
}

void ReportScanner::ReadReport(MessageBase& base) {
  if (!base.TextReadWhole()) {
    LogOpenFailure(base);
    return;
  }
  FidoAddress origin, destination;
  base.GetAddresses(origin, destination);
  MergeAddress(kPartZone | kPartNet | kPartNode, origin, destination);
  if (CompareAddress(origin, destination) != 0 || !IsReportText(base)) return;
  ParseReport(base);
  reports_.push_back(FoundReport{base.CurrentNumber(), FingerprintOf(base)});
}

bool ReportScanner::IsReportText(MessageBase&) { return true; }

void ReportScanner::DefineGlobalVariables(MacroEngine& engine) {
  DefineProgramVariables(engine, run_.profile, run_.settings.msgFromAddress);
}

void ReportScanner::DefineItemVariables(std::int32_t, MacroEngine&) {}

void ReportScanner::ExpandBlock(MacroEngine& engine, const std::vector<ShortString>& block,
                                std::vector<ShortString>& digest) {
  for (const ShortString& line : block) {
    ShortString expanded = engine.ExpandLine(line);
    if (!engine.LineConsumed()) digest.push_back(expanded);
  }
}

DigestText ReportScanner::ExpandTemplate(const TemplateBlocks& blocks) {
  DigestText digest;
  MacroEngine engine(run_.profile);
  DefineGlobalVariables(engine);
  ExpandBlock(engine, blocks.header, digest.lines);
  // Header lines may shape the subject; the packet carries the expansion.
  run_.settings.msgSubject = engine.ExpandLine(run_.settings.msgSubject);
  for (std::int32_t index = 0; index < ItemCount(); ++index) {
    DefineItemVariables(index, engine);
    ExpandBlock(engine, blocks.item, digest.lines);
  }
  std::vector<ShortString> footer;
  ExpandBlock(engine, blocks.footer, footer);
  digest.signOff = SignOffLines(footer);
  digest.lines.insert(digest.lines.end(), footer.begin(), footer.end());
  return digest;
}

bool ReportScanner::Cook(const TemplateBlocks& blocks, MarkJournal& journal) {
  const std::int32_t count = ItemCount();
  if (count == 0) {
    ConsoleWrite("nothing to cook\r\n");
    return true;
  }
  ConsoleWrite({"cooking ", IntToStr(count), " item(s)..."});
  const DigestText digest = ExpandTemplate(blocks);
  ConsoleWrite(" cooked\r\n");
  return WriteDigest(digest, run_, &journal);
}

}  // namespace quorvex
