#pragma once
// The reader of the reports ALLFIX posts when it adds a file echo by itself:
// one report, one file echo, described in labelled lines.

#include "fido/short_string.h"
#include "scan/item_collection.h"
#include "scan/report_scanner.h"

namespace quorvex {

struct AllfixItem {
  ShortString name;
  ShortString comment;
  ShortString group;
  ShortString dest;
  ShortString systems;
};

class AllfixScanner : public ReportScanner {
 public:
  using ReportScanner::ReportScanner;

 protected:
  bool IsReport(const ShortString& fromName, const ShortString& toName, const ShortString& subject,
                const FidoAddress& origin, const FidoAddress& destination) const override;
  void ParseReport(MessageBase& base) override;
  void DefineGlobalVariables(MacroEngine& engine) override;
  void DefineItemVariables(std::int32_t index, MacroEngine& engine) override;
  std::int32_t ItemCount() const override { return items_.Count(); }

 private:
  ItemCollection<AllfixItem> items_;
};

}  // namespace quorvex
