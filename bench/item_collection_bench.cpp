// ItemCollection: the items of a digest kept in name order without
// duplicates. Inserting n names costs n log n; reading them back in order
// costs one pass.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_ranges.h"
#include "platform/heap_counter.h"
#include "scan/fastecho_scanner.h"
#include "scan/item_collection.h"

namespace quorvex::bench {

namespace {

// Area tags in an order that is not sorted, the same in every run.
std::vector<FastEchoItem> ShuffledItems(std::int64_t count) {
  std::vector<FastEchoItem> items;
  items.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    items.push_back(FastEchoItem{ShortString("RU.BENCH." + std::to_string(i)), FidoAddress{2, 5020, 52, 0}});
  }
  std::shuffle(items.begin(), items.end(), std::mt19937(20261218));
  return items;
}

void InsertAll(ItemCollection<FastEchoItem>& collection, const std::vector<FastEchoItem>& items) {
  for (const FastEchoItem& item : items) benchmark::DoNotOptimize(collection.Insert(item));
}

void BM_ItemCollectionInsert(benchmark::State& state) {
  const std::vector<FastEchoItem> items = ShuffledItems(state.range(0));
  std::int64_t heapPerCollection = 0;
  for (auto _ : state) {
    const std::int64_t heapBefore = platform::HeapBytesInUse();
    ItemCollection<FastEchoItem> collection;
    InsertAll(collection, items);
    heapPerCollection = platform::HeapBytesInUse() - heapBefore;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
  state.counters["heap_per_item"] = static_cast<double>(heapPerCollection) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_ItemCollectionInsert)->Apply(CountsUpTo100000)->Complexity(benchmark::oNLogN);

// Every name a second time, as reports that announce the same areas again.
void BM_ItemCollectionInsertDuplicates(benchmark::State& state) {
  const std::vector<FastEchoItem> items = ShuffledItems(state.range(0));
  ItemCollection<FastEchoItem> collection;
  InsertAll(collection, items);
  for (auto _ : state) InsertAll(collection, items);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ItemCollectionInsertDuplicates)->Apply(CountsUpTo100000)->Complexity(benchmark::oNLogN);

// The order the cooking reads the items in, right after the last insert.
void BM_ItemCollectionAtInOrder(benchmark::State& state) {
  const std::vector<FastEchoItem> items = ShuffledItems(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto collection = std::make_unique<ItemCollection<FastEchoItem>>();
    InsertAll(*collection, items);
    state.ResumeTiming();
    for (std::int32_t index = 0; index < collection->Count(); ++index) benchmark::DoNotOptimize(collection->At(index));
    state.PauseTiming();
    collection.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ItemCollectionAtInOrder)->Apply(CountsUpTo100000);

}  // namespace

}  // namespace quorvex::bench
