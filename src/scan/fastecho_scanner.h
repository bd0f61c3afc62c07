#pragma once
// The reader of the reports FastEcho posts when its area database changes:
// one report may announce several new echo areas, one "Created" line each.

#include "fido/address.h"
#include "fido/short_string.h"
#include "scan/item_scanner.h"

namespace quorvex {

struct FastEchoItem {
  ShortString name;
  FidoAddress by;
};

class FastEchoScanner : public ItemScanner<FastEchoItem> {
 public:
  using ItemScanner::ItemScanner;

 protected:
  bool IsReport(const MessageNames& names) const override;
  void ParseReport(MessageBase& base) override;
  void DefineItemVariables(std::int32_t index, MacroEngine& engine) override;
};

}  // namespace quorvex
