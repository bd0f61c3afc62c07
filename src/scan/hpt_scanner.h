#pragma once
// The reader of the reports hpt posts when it creates areas by itself: one
// report may announce several, one entry each, under a heading.

#include <optional>
#include <string_view>

#include "fido/address.h"
#include "fido/short_string.h"
#include "scan/item_scanner.h"

namespace quorvex {

struct HptItem {
  ShortString name;
  ShortString comment;
  std::optional<FidoAddress> by;  // the link whose request created the area
  std::optional<FidoAddress> uplink;
};

class HptScanner : public ItemScanner<HptItem> {
 public:
  using ItemScanner::ItemScanner;

 protected:
  bool IsReport(const MessageNames& names) const override;
  bool IsReportText(MessageBase& base) override;
  void ParseReport(MessageBase& base) override;
  void DefineItemVariables(std::int32_t index, MacroEngine& engine) override;

 private:
  void CollectEntry(const ShortString& tag, std::string_view text);
};

}  // namespace quorvex
