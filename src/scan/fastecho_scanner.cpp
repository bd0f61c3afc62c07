/*
 * Collects an item from every line whose first word is Created and whose second yields a name,
 * logging each as it is found. Other lines are passed over, and the collected items are later
 * handed to the template as variables.
 */
#include "scan/fastecho_scanner.h"

#include "fido/text.h"
#include "macro/macro_engine.h"
#include "msgbase/message_base.h"
#include "scan/creation_log.h"
#include "scan/report_value.h"

namespace quorvex {

bool FastEchoScanner::IsReport(const MessageNames& names) const {
  return names.from == "FastEcho" && names.subject == "Area database update information";
}

void FastEchoScanner::ParseReport(MessageBase& base) {
  // Parts of the address that a line leaves out carry over from the
  // previous Created line of the same report.
  FidoAddress working;
  base.SetTextPos(0);
  while (!base.EndOfText()) {
    const ShortString line = base.ReadLine();
    const ShortString name = ReportValue(ExtractWord(2, line, kSpaceOnly));
    // Skipping comes before the address is parsed, so a passed-over line cannot change what the
    // next one inherits.
    if (ExtractWord(1, line, kSpaceOnly) != "Created" || name.empty()) continue;
    ParseAddress(ExtractWord(3, line, kSpaceOnly), working);
    LogAreaCreation(name, working);
    // A name already held is logged again above, but keeps its first address.
    items_.Insert(FastEchoItem{name, working});
  }
}

void FastEchoScanner::DefineItemVariables(std::int32_t index, MacroEngine& engine) {
  ItemScanner::DefineItemVariables(index, engine);
  const FastEchoItem& item = items_.At(index);
  engine.AddVariable("@name", item.name);
  engine.AddVariable("@by", FormatAddressFull(item.by));
}

}  // namespace quorvex
