#include "scan/hpt_scanner.h"

#include <string>

#include "fido/text.h"
#include "macro/macro_engine.h"
#include "msgbase/message_base.h"
#include "scan/creation_log.h"
#include "scan/hpt_entry.h"
#include "scan/report_text.h"
#include "scan/report_value.h"

namespace quorvex {

namespace {

constexpr std::string_view kHeading = "Action   Name";
constexpr std::string_view kEntryWord = "Created";
// hpt moves a description or an address text that does not fit to a line
// of its own, indented at least this far.
constexpr std::string_view kContinuationIndent = "         ";
constexpr auto npos = std::string_view::npos;

// What follows the second word of a line.
std::string_view TextBehindTag(std::string_view line) {
  std::size_t at = 0;
  for (int word = 0; word < 2 && at != npos; ++word) at = line.find(' ', line.find_first_not_of(' ', at));
  return at == npos ? std::string_view() : line.substr(at);
}

ShortString AddressText(const std::optional<FidoAddress>& address) {
  return address ? FormatAddressFull(*address) : ShortString();
}

}  // namespace

bool HptScanner::IsReport(const MessageNames& names) const {
  return names.subject == "Created new areas";
}

bool HptScanner::IsReportText(MessageBase& base) { return HasLineStartingWith(base, kHeading); }

// An entry starts at a line whose first word is Created and has a tag, and
// runs on over the continuation lines; any other line ends it.
void HptScanner::ParseReport(MessageBase& base) {
  ShortString tag;   // of the entry being read; empty between entries
  std::string text;  // behind its tag, each continuation line behind a CR
  base.SetTextPos(0);
  while (!base.EndOfText()) {
    const ShortString line = base.ReadLine();
    const bool created = ExtractWord(1, line, kSpaceOnly) == kEntryWord;
    if (!tag.empty() && !created && line.StartsWith(kContinuationIndent)) {
      text.append(1, '\r').append(line.view());
      continue;
    }
    if (!tag.empty()) CollectEntry(tag, text);
    tag = created ? ExtractWord(2, line, kSpaceOnly) : ShortString();
    if (!tag.empty()) text = TextBehindTag(line);
  }
  if (!tag.empty()) CollectEntry(tag, text);
}

void HptScanner::CollectEntry(const ShortString& tag, std::string_view text) {
  const ShortString name = ReportValue(tag);
  const HptEntry entry = ParseHptEntry(text);
  LogAreaCreation(name, entry.requester);
  items_.Insert(HptItem{name, entry.description, entry.requester, entry.uplink});
}

void HptScanner::DefineItemVariables(std::int32_t index, MacroEngine& engine) {
  ItemScanner::DefineItemVariables(index, engine);
  const HptItem& item = items_.At(index);
  engine.AddVariable("@name", item.name);
  engine.AddVariable("@comment", item.comment);
  engine.AddVariable("@by", AddressText(item.by));
  engine.AddVariable("@uplink", AddressText(item.uplink));
}

}  // namespace quorvex
