#pragma once
// The common part of the report readers: judging each message of the report
// area, remembering the reports found, and cooking the digest from the
// template; the reports are marked once the digest is safe.

#include <cstdint>
#include <vector>

#include "fido/address.h"
#include "fido/short_string.h"
#include "msgbase/message_base.h"
#include "scan/report_marks.h"
#include "scan/run_context.h"
#include "template/template.h"

namespace quorvex {

class MacroEngine;
class MarkJournal;
struct DigestText;

class ReportScanner : private NameTest {
 public:
  explicit ReportScanner(RunContext& run) : run_(run) {}
  virtual ~ReportScanner() = default;
  ReportScanner(const ReportScanner&) = delete;
  ReportScanner& operator=(const ReportScanner&) = delete;

  // Judges every message of the area and reads the reports.
  void WalkArea(MessageBase& base);
  // Opens the current message of the area, judges it and reads it when it
  // is a report; WalkArea has passed over the others unopened.
  void ProcessMessage(MessageBase& base);
  // Expands the template with the collected items and writes the packet,
  // with the journal of the reports it announces. True when the reports
  // found may be marked: the packet is complete, or there was nothing to cook.
  bool Cook(const TemplateBlocks& blocks, MarkJournal& journal);
  // The reports found, in walk order, to be marked once the digest is safe.
  const std::vector<FoundReport>& Reports() const { return reports_; }

 protected:
  // Whether the sender and subject make the message a report of this
  // reader's kind; a report must also come from the system it is addressed to.
  virtual bool IsReport(const MessageNames& names) const = 0;
  // Whether the text of a message that passed IsReport and came from the
  // system it is addressed to holds what a report of this kind must hold;
  // readers that the sender and subject tell apart need not look.
  virtual bool IsReportText(MessageBase& base);
  // Reads the open report's text and collects its items.
  virtual void ParseReport(MessageBase& base) = 0;
  virtual void DefineGlobalVariables(MacroEngine& engine);
  virtual void DefineItemVariables(std::int32_t index, MacroEngine& engine);
  virtual std::int32_t ItemCount() const = 0;

 private:
  bool MayBeWanted(const MessageNames& names) const final { return IsReport(names); }
  // A message that passed IsReport: its text decides and is collected.
  void ReadReport(MessageBase& base);
  void ExpandBlock(MacroEngine& engine, const std::vector<ShortString>& block, std::vector<ShortString>& digest);
  DigestText ExpandTemplate(const TemplateBlocks& blocks);

  RunContext& run_;
  std::vector<FoundReport> reports_;
};

}  // namespace quorvex
