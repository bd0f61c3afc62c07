// Opening and walking generated *.MSG areas of up to 60,000 messages, with
// the files named as the program asks for them ("N.msg") and in the other
// letter case ("N.MSG"), which the resolver finds through one cached
// directory listing. Each iteration is one run: the listings are forgotten
// first, as the program does at the end of a run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench_ranges.h"
#include "fido/profile.h"
#include "msgbase/base_factory.h"
#include "platform/environment.h"
#include "platform/heap_counter.h"
#include "scratch_areas.h"

namespace quorvex::bench {

namespace {

// Runs walk on the opened area once per iteration; walk answers the
// messages it saw, which must be all of them.
template <typename Walk>
void OnArea(benchmark::State& state, bool upperCaseNames, Walk walk) {
  const std::string& directory =
      GeneratedArea(WalkAreaLayout(static_cast<std::int32_t>(state.range(0)), upperCaseNames));
  if (directory.empty()) {
    state.SkipWithError("cannot write the generated area");
    return;
  }
  std::int64_t heapWhileOpen = 0;
  for (auto _ : state) {
    platform::CurrentEnvironment().ForgetCachedListings();
    const std::int64_t heapBefore = platform::HeapBytesInUse();
    std::unique_ptr<MessageBase> base;
    if (!OpenBase("M" + directory, base, Profile::os2)) {
      state.SkipWithError("cannot open the generated area");
      return;
    }
    if (walk(*base) != state.range(0)) {
      state.SkipWithError("the walk missed messages");
      return;
    }
    heapWhileOpen = platform::HeapBytesInUse() - heapBefore;
    CloseBase(base);
  }
  platform::CurrentEnvironment().ForgetCachedListings();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
  state.counters["heap_kib"] = static_cast<double>(heapWhileOpen) / 1024.0;
}

std::int64_t CountOnly(MessageBase& base) { return base.MessageCount(); }

// What the driver does with every message, short of judging it.
std::int64_t OpenEveryMessage(MessageBase& base) {
  std::int64_t opened = 0;
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) {
    if (!base.OpenMessage()) continue;
    benchmark::DoNotOptimize(base.GetSubject());
    base.CloseMessage();
    ++opened;
  }
  return opened;
}

void BM_OpenMsgArea(benchmark::State& state, bool upperCaseNames) { OnArea(state, upperCaseNames, CountOnly); }
BENCHMARK_CAPTURE(BM_OpenMsgArea, as_written, false)->Apply(AreasUpTo60000);
BENCHMARK_CAPTURE(BM_OpenMsgArea, other_case, true)->Apply(AreasUpTo60000);

void BM_WalkMsgArea(benchmark::State& state, bool upperCaseNames) {
  OnArea(state, upperCaseNames, OpenEveryMessage);
}
BENCHMARK_CAPTURE(BM_WalkMsgArea, as_written, false)->Apply(AreasUpTo60000);
BENCHMARK_CAPTURE(BM_WalkMsgArea, other_case, true)->Apply(AreasUpTo60000);

}  // namespace

}  // namespace quorvex::bench
