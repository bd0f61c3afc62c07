/*
 * Accepts a message by its subject and by a line of its text, then reads name and description into
 * one item. The text check looks for the same label the name is read from, so both must change
 * together. The item is inserted after the last line and later supplies the template variables.
 */
#include "scan/htick_scanner.h"

#include <string_view>

#include "macro/macro_engine.h"
#include "msgbase/message_base.h"
#include "scan/report_text.h"
#include "scan/report_value.h"

namespace quorvex {

namespace {

constexpr std::string_view kAreaLabel = "New filearea: ";
constexpr std::string_view kDescriptionLabel = "Description : ";

// The rest of a labelled line, without the blanks that end it.
ShortString ValueOf(const ShortString& line, std::string_view label) {
  // Callers have matched the label already, so the cut stays within the line; "New filearea: " has
  // 14 characters, and the value starts at the 15th.
  ShortString value = ReportValue(line.view().substr(label.size()));
  // npos + 1 is 0: a value of blanks alone becomes empty.
  value.Truncate(value.view().find_last_not_of(' ') + 1);
  return value;
}

}  // namespace

bool HtickScanner::IsReport(const MessageNames& names) const {
  return names.subject == "Created new fileareas";
}

bool HtickScanner::IsReportText(MessageBase& base) { return HasLineStartingWith(base, kAreaLabel); }

void HtickScanner::ParseReport(MessageBase& base) {
  HtickItem item;
  base.SetTextPos(0);
  while (!base.EndOfText()) {
    const ShortString line = base.ReadLine();
    if (line.StartsWith(kAreaLabel)) {
      item.name = ValueOf(line, kAreaLabel);
    } else if (line.StartsWith(kDescriptionLabel)) {
      item.comment = ValueOf(line, kDescriptionLabel);
    }
  }
  // Names are compared whole, so blanks left at the end would make one area count as two.
  items_.Insert(std::move(item));
}

void HtickScanner::DefineItemVariables(std::int32_t index, MacroEngine& engine) {
  ItemScanner::DefineItemVariables(index, engine);
  const HtickItem& item = items_.At(index);
  engine.AddVariable("@name", item.name);
  engine.AddVariable("@comment", item.comment);
}

}  // namespace quorvex
