#pragma once
// The sizes the benchmarks run at, shared so their figures compare.

#include <benchmark/benchmark.h>

namespace quorvex::bench {

// *.MSG areas: up to 60,000 messages (the format holds at most 61439). The
// warm-up runs the first walk over freshly written files, whose cost depends
// on what the kernel still caches, outside the figures.
inline void AreasUpTo60000(benchmark::internal::Benchmark* bench) {
  bench->Arg(1000)->Arg(10000)->Arg(60000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
  bench->MinWarmUpTime(1.0)->MinTime(2.0);
}

// Lines of a text, items of a digest: up to 100,000.
inline void CountsUpTo100000(benchmark::internal::Benchmark* bench) {
  bench->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
}

}  // namespace quorvex::bench
