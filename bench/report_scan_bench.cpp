// The report scanner in-process: judging every message of a generated
// area and reading its reports, and one FastEcho report of many Created
// lines. The console log is captured, so its cost is counted but nothing is
// printed; cooking and the packet are timed by run-area-bench.sh.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench_ranges.h"
#include "fido/profile.h"
#include "msgbase/base_factory.h"
#include "opened_report.h"
#include "platform/environment.h"
#include "scan/report_scanner.h"
#include "scan/run_context.h"
#include "scan/scanner_factory.h"
#include "scratch_areas.h"
#include "support/console_capture.h"

namespace quorvex::bench {

namespace {

void BM_ScanLargeFastEchoReport(benchmark::State& state) {
  const std::unique_ptr<MessageBase> base = OpenLargeReport(static_cast<std::int32_t>(state.range(0)));
  if (!base) {
    state.SkipWithError("cannot open the generated report");
    return;
  }
  testing::ConsoleCapture console;
  RunContext run(Profile::os2);
  for (auto _ : state) {
    // A fresh scanner each time, or every name would be a duplicate.
    const std::unique_ptr<ReportScanner> scanner = MakeScanner(ScannerKind::FastEcho, run);
    scanner->ProcessMessage(*base);
    state.PauseTiming();
    console.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScanLargeFastEchoReport)->Apply(CountsUpTo100000)->Unit(benchmark::kMillisecond);

// The walk of the driver with one reader: every message judged, every
// report read, nothing marked.
void BM_ScanMsgArea(benchmark::State& state, ScannerKind kind) {
  const std::string& directory = GeneratedArea(WalkAreaLayout(static_cast<std::int32_t>(state.range(0)), false));
  if (directory.empty()) {
    state.SkipWithError("cannot write the generated area");
    return;
  }
  testing::ConsoleCapture console;
  RunContext run(Profile::os2);
  for (auto _ : state) {
    platform::CurrentEnvironment().ForgetCachedListings();
    const std::unique_ptr<ReportScanner> scanner = MakeScanner(kind, run);
    std::unique_ptr<MessageBase> base;
    if (!OpenBase("M" + directory, base, Profile::os2)) {
      state.SkipWithError("cannot open the generated area");
      return;
    }
    scanner->WalkArea(*base);
    CloseBase(base);
    state.PauseTiming();
    console.Clear();
    state.ResumeTiming();
  }
  platform::CurrentEnvironment().ForgetCachedListings();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_ScanMsgArea, fastecho, ScannerKind::FastEcho)->Apply(AreasUpTo60000);
BENCHMARK_CAPTURE(BM_ScanMsgArea, allfix, ScannerKind::Allfix)->Apply(AreasUpTo60000);

}  // namespace

}  // namespace quorvex::bench
