#pragma once
// The items a scanner collects: kept in ascending unsigned byte order of
// their names, without duplicates (the first item of a name wins).

#include <cstdint>
#include <set>
#include <vector>

namespace quorvex {

template <typename Item>
class ItemCollection {
 public:
  // False when an item of that name is held already; the collection is unchanged then.
  bool Insert(Item item) {
    const bool inserted = items_.insert(std::move(item)).second;
    if (inserted) order_.clear();
    return inserted;
  }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  // The item at a 0-based position in name order.
  const Item& At(std::int32_t index) const {
    if (order_.size() != items_.size()) Reindex();
    return *order_[static_cast<std::size_t>(index)];
  }

 private:
  struct ByName {
    bool operator()(const Item& a, const Item& b) const { return a.name < b.name; }
  };
  void Reindex() const {
    order_.clear();
    order_.reserve(items_.size());
    for (const Item& item : items_) order_.push_back(&item);
  }

  std::set<Item, ByName> items_;
  // Built on the first look after an insert.
  mutable std::vector<const Item*> order_;
};

}  // namespace quorvex
