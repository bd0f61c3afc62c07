/*
 * Builds the messages and console lines the report tests work with. The four robot builders go
 * through Report, which fixes addressee, date and addresses, so their messages differ in sender,
 * subject and text alone.
 */
#include "support/report_fixtures.h"

#include <utility>

#include "fido/text.h"

namespace quorvex::testing {

MsgFile Report(std::string from, std::string subject, std::string text) {
  MsgFile m;
  m.from = std::move(from);
  m.to = "SysOp";
  m.subject = std::move(subject);
  m.date = "19 Dec 26  03:00:11";
  m.origNet = m.destNet = 5020;
  m.origNode = m.destNode = 9999;
  m.text = std::move(text);
  return m;
}

// The subject here, like those of the three builders below, is the header's marked constant
// without " [processed]", so the two have to change together.
MsgFile FastEchoReport(std::string text) {
  return Report("FastEcho", "Area database update information", std::move(text));
}

MsgFile AllfixReport(std::string text) { return Report("ALLFIX", "New file echo auto-added", std::move(text)); }

MsgFile HptReport(std::string text) {
  return Report("hpt/lnx 1.9.0-cur 2024-03-02", "Created new areas", std::move(text));
}

MsgFile HtickReport(std::string text) { return Report("filefix", "Created new fileareas", std::move(text)); }

std::string Creation(const std::string& tag, const std::string& by) {
  // With no address the " by " goes too, leaving the full stop right after the closing quote.
  return "encountered creation of area \"" + tag + "\"" + (by.empty() ? "" : " by " + by) + ".\r\n";
}

std::string FinishedLine(std::size_t packetSize) {
  return "finished, " + FormatThousands64(static_cast<std::int64_t>(packetSize)).str() + " byte(s).\r\n";
}

}  // namespace quorvex::testing
