/*
 * Recognises a report by its sender and subject, then reads the message once from the top and
 * gathers the labelled values into a single item. That item enters the shared collection only
 * after the last line, so the labels may come in whatever order. Later the item is looked up by
 * index and its fields become template variables.
 */
#include "scan/allfix_scanner.h"

#include "fido/text.h"
#include "macro/macro_engine.h"
#include "msgbase/message_base.h"
#include "scan/report_value.h"

namespace quorvex {

namespace {

// Every label's value starts at the 9th character, whatever stands before it.
constexpr std::int32_t kValueColumn = 9;

ShortString ValueOf(const ShortString& line) { return ReportValue(CopyText(line, kValueColumn, ShortString::kMax)); }

}  // namespace

bool AllfixScanner::IsReport(const MessageNames& names) const {
  // The sender need only contain ALLFIX, while the subject must match exactly.
  return names.from.find("ALLFIX") != std::string_view::npos && names.subject == "New file echo auto-added";
}

void AllfixScanner::ParseReport(MessageBase& base) {
  AllfixItem item;
  base.SetTextPos(0);
  while (!base.EndOfText()) {
    const ShortString line = base.ReadLine();
    if (line.StartsWith("Name")) {
      item.name = ValueOf(line);
    } else if (line.StartsWith("Comment")) {
      item.comment = ValueOf(line);
    } else if (line.StartsWith("Dest")) {
      item.dest = ValueOf(line);
    } else if (line.StartsWith("Group")) {
      item.group = ValueOf(line);
    } else if (line == "Systems:") {
      // The value stands on the line below the label; that line is consumed here and never tested
      // for a label itself.
      item.systems = ReportValue(base.ReadLine());
    }
  }
  items_.Insert(std::move(item));
}

void AllfixScanner::DefineItemVariables(std::int32_t index, MacroEngine& engine) {
  ItemScanner::DefineItemVariables(index, engine);
  const AllfixItem& item = items_.At(index);
  engine.AddVariable("@name", item.name);
  engine.AddVariable("@comment", item.comment);
  engine.AddVariable("@dest", item.dest);
  engine.AddVariable("@group", item.group);
  engine.AddVariable("@systems", item.systems);
}

}  // namespace quorvex
