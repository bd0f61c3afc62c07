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
#include "macro/macro_engine.h"
#include "macro/program_variables.h"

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
  DefineProgramVariables(engine, Profile::os2, FidoAddress{2, 5020, 9999, 0});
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

// A template of about 21 KB whose variables all name themselves: every pass
// keeps replacing without changing a line.
void BM_SelfNamedTemplate(benchmark::State& state, const Profile* profile) {
  std::vector<std::string> lines;
  std::string names;
  for (int i = 0; i < 20; ++i) names += "@self" + std::to_string(i) + " ";
  for (int i = 0; i < 100; ++i) lines.push_back(names + names.substr(0, 60));
  for (auto _ : state) {
    MacroEngine engine(*profile);
    for (int i = 0; i < 20; ++i) engine.AddVariable("@self" + std::to_string(i), "@self" + std::to_string(i));
    for (const std::string& line : lines) benchmark::DoNotOptimize(engine.ExpandLine(line));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK_CAPTURE(BM_SelfNamedTemplate, os2, &Profile::os2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelfNamedTemplate, w32, &Profile::w32)->Unit(benchmark::kMillisecond);

// A value that runs a command on itself: the command chain goes as deep as
// the engine lets it, each level expanding its arguments.
void BM_CommandChain(benchmark::State& state, const Profile* profile) {
  for (auto _ : state) {
    MacroEngine engine(*profile);
    engine.AddVariable("@w", "@w");
    engine.ExpandLine("@assign v @pad v @w");
    benchmark::DoNotOptimize(engine.ExpandLine("@pad v @w"));
  }
}
BENCHMARK_CAPTURE(BM_CommandChain, os2, &Profile::os2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandChain, w32, &Profile::w32)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quorvex::bench
