#pragma once
// The reader of the reports ALLFIX posts when it adds a file echo by itself:
// one report, one file echo, described in labelled lines.

#include "fido/short_string.h"
#include "scan/item_scanner.h"

namespace quorvex {

struct AllfixItem {
  ShortString name;
  ShortString comment;
  ShortString group;
  ShortString dest;
  ShortString systems;
};

class AllfixScanner : public ItemScanner<AllfixItem> {
 public:
  using ItemScanner::ItemScanner;

 protected:
  bool IsReport(const MessageNames& names) const override;
  void ParseReport(MessageBase& base) override;
  void DefineItemVariables(std::int32_t index, MacroEngine& engine) override;
};

}  // namespace quorvex
