// MacroEngine: the item block of a digest expanded once per item, as Cook
// does, with the variables of the scanners defined. The table keeps its
// size from item to item, so the cost per item must not grow with the
// number of items.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench_ranges.h"
#include "fido/address.h"
#include "fido/profile.h"
#include "macro/base_variables.h"
#include "macro/macro_engine.h"

namespace quorvex::bench {

namespace {

// The item blocks of examples/fastecho.tpl and examples/allfix.tpl.
const std::vector<std::string_view> kFastEchoItemBlock = {
    "@assign @tagcol @name",
    "@pad @tagcol 26",
    "@tagcol by @by",
};
const std::vector<std::string_view> kAllfixItemBlock = {
    "@assign @c1 @name", "@pad @c1 14",       "@assign @c2 @group",      "@pad @c2 10",
    "@c1@c2@comment",    "@assign @links @systems", "@leftpad @links @width", "@links",
};

// The global variables of a digest of count items, as the scanners define them.
void DefineDigestVariables(MacroEngine& engine, std::int64_t count) {
  DefineBaseGlobalVariables(engine, Profile::os2, FidoAddress{2, 5020, 9999, 0});
  engine.AddVariable("@count", std::to_string(count));
  engine.AddVariable("@width", "66");
}

void DefineItemVariables(MacroEngine& engine, std::int64_t index) {
  const std::string serial = std::to_string(index);
  engine.AddVariable("@name", "RU.BENCH." + serial);
  engine.AddVariable("@by", "2:5020/" + std::to_string(index % 30000 + 1));
  engine.AddVariable("@comment", "Generated file echo number " + serial);
  engine.AddVariable("@group", "BENCH");
  engine.AddVariable("@dest", "/srv/files/bench" + serial);
  engine.AddVariable("@systems", "2:5020/52 2:5020/1042");
}

std::int64_t ExpandBlock(MacroEngine& engine, const std::vector<std::string_view>& block) {
  std::int64_t produced = 0;
  for (std::string_view line : block) {
    benchmark::DoNotOptimize(engine.ExpandLine(line));
    if (!engine.LineConsumed()) ++produced;
  }
  return produced;
}

// One digest's item blocks: range(0) items.
void BM_ExpandItemBlocks(benchmark::State& state, const std::vector<std::string_view>* block) {
  const std::int64_t count = state.range(0);
  for (auto _ : state) {
    MacroEngine engine(Profile::os2);
    DefineDigestVariables(engine, count);
    std::int64_t produced = 0;
    for (std::int64_t index = 0; index < count; ++index) {
      DefineItemVariables(engine, index);
      produced += ExpandBlock(engine, *block);
    }
    benchmark::DoNotOptimize(produced);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK_CAPTURE(BM_ExpandItemBlocks, fastecho, &kFastEchoItemBlock)
    ->Apply(CountsUpTo100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpandItemBlocks, allfix, &kAllfixItemBlock)->Apply(CountsUpTo100000)->Unit(benchmark::kMillisecond);

// One typical output line: three variables substituted, nothing run.
void BM_ExpandLine(benchmark::State& state) {
  MacroEngine engine(Profile::os2);
  DefineDigestVariables(engine, 1);
  DefineItemVariables(engine, 12345);
  engine.AddVariable("@c1", "RU.BENCH.12345 ");
  engine.AddVariable("@c2", "BENCH     ");
  for (auto _ : state) benchmark::DoNotOptimize(engine.ExpandLine("@c1@c2@comment"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpandLine);

}  // namespace

}  // namespace quorvex::bench
