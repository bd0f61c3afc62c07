#pragma once
// The reader of the reports htick posts when it creates a file area by
// itself: one report, one file area, in two labelled lines.

#include "fido/short_string.h"
#include "scan/item_scanner.h"

namespace quorvex {

struct HtickItem {
  ShortString name;
  ShortString comment;
};

class HtickScanner : public ItemScanner<HtickItem> {
 public:
  using ItemScanner::ItemScanner;

 protected:
  bool IsReport(const MessageNames& names) const override;
  bool IsReportText(MessageBase& base) override;
  void ParseReport(MessageBase& base) override;
  void DefineItemVariables(std::int32_t index, MacroEngine& engine) override;
};

}  // namespace quorvex
