#include "scan/report_scanner.h"

#include "fido/text.h"
#include "macro/base_variables.h"
#include "macro/macro_engine.h"
#include "msgbase/message_base.h"
#include "fido/console.h"
#include "scan/digest_writer.h"

namespace quorvex {


namespace {

constexpr std::string_view kProcessedMark = " [processed]";

void LogMessageFailure(std::string_view what, std::int32_t number, MessageBase& base) {
  ConsoleWrite({what, IntToStr(number), ", rc=#", HexLong(base.ErrorCode()), "\r\n"});
}

}  // namespace

void ReportScanner::ProcessMessage(MessageBase& base) {
  if (!base.OpenMessage()) {
    LogMessageFailure("unable to open message #", base.CurrentNumber(), base);
    return;
  }
  FidoAddress origin, destination;
  base.GetAddresses(origin, destination);
  MergeAddress(kPartZone | kPartNet | kPartNode, origin, destination);
  if (IsReport(base.GetFrom(), base.GetTo(), base.GetSubject(), origin, destination)) {
    ParseReport(base);
    reports_.push_back(base.CurrentNumber());
  }
  base.CloseMessage();
}

void ReportScanner::DefineGlobalVariables(MacroEngine& engine) {
  DefineBaseGlobalVariables(engine, run_.profile, run_.settings.msgFromAddress);
}

void ReportScanner::DefineItemVariables(std::int32_t, MacroEngine&) {}

void ReportScanner::ExpandBlock(MacroEngine& engine, const std::vector<ShortString>& block,
                                std::vector<ShortString>& digest) {
  for (const ShortString& line : block) {
    ShortString expanded = engine.ExpandLine(line);
    if (!engine.LineConsumed()) digest.push_back(expanded);
  }
}

std::vector<ShortString> ReportScanner::ExpandTemplate(const TemplateBlocks& blocks) {
  std::vector<ShortString> digest;
  MacroEngine engine(run_.profile);
  DefineGlobalVariables(engine);
  ExpandBlock(engine, blocks.header, digest);
  // Header lines may shape the subject; the packet carries the expansion.
  run_.settings.msgSubject = engine.ExpandLine(run_.settings.msgSubject);
  for (std::int32_t index = 0; index < ItemCount(); ++index) {
    DefineItemVariables(index, engine);
    ExpandBlock(engine, blocks.item, digest);
  }
  ExpandBlock(engine, blocks.footer, digest);
  return digest;
}

bool ReportScanner::Cook(const TemplateBlocks& blocks) {
  const std::int32_t count = ItemCount();
  if (count == 0) {
    ConsoleWrite("nothing to cook\r\n");
    return true;
  }
  ConsoleWrite({"cooking ", IntToStr(count), " item(s)..."});
  const std::vector<ShortString> digest = ExpandTemplate(blocks);
  ConsoleWrite(" cooked\r\n");
  return WriteDigest(digest, run_);
}

void ReportScanner::MarkReport(MessageBase& base, std::int32_t number) {
  base.SeekMessage(number);
  if (base.CurrentNumber() != number || !base.OpenMessage()) {
    LogMessageFailure("unable to open message #", number, base);
    return;
  }
  base.SetSubject(base.GetSubject() + kProcessedMark);
  const bool written = base.WriteMessage();
  // A write the kernel only refuses at close time counts as not written.
  const bool closed = base.CloseMessage();
  if (!written || !closed) LogMessageFailure("unable to write message ", number, base);
}

void ReportScanner::MarkReports(MessageBase& base) {
  for (std::int32_t number : reports_) MarkReport(base, number);
}

}  // namespace quorvex
