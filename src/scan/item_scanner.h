#pragma once
// A report reader that collects one kind of item: the items, their count,
// and "@count" for the template.

#include <cstdint>

#include "fido/text.h"
#include "macro/macro_engine.h"
#include "scan/item_collection.h"
#include "scan/report_scanner.h"

namespace quorvex {

template <typename Item>
class ItemScanner : public ReportScanner {
 public:
  using ReportScanner::ReportScanner;

 protected:
  void DefineGlobalVariables(MacroEngine& engine) override {
    ReportScanner::DefineGlobalVariables(engine);
    engine.AddVariable("@count", IntToStr(items_.Count()));
  }
  std::int32_t ItemCount() const override { return items_.Count(); }

  ItemCollection<Item> items_;
};

}  // namespace quorvex
