// SerialGenerator: serials come from the clock, and one never repeats the
// last, so a second serial within the same hundredth of a second waits for
// the clock to move on. The digest writer draws one per packet message
// (about 16 KiB of digest each), so a large digest pays this wait per message.

#include <benchmark/benchmark.h>

#include "fido/serial.h"

namespace quorvex::bench {

namespace {

void BM_SerialGeneratorNext(benchmark::State& state) {
  SerialGenerator serials;
  serials.NextValue();
  for (auto _ : state) benchmark::DoNotOptimize(serials.NextValue());
}
BENCHMARK(BM_SerialGeneratorNext)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quorvex::bench
