// The text operations of MessageBase on the open message: each is one pass
// over the text, so its cost per line must not grow with the text.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench_ranges.h"
#include "fido/address.h"
#include "msgbase/message_base.h"
#include "opened_report.h"

namespace quorvex::bench {

namespace {

// Created lines of the report: up to 100,000, about 40 bytes each; 25,000
// of them make a text of about 1 MB.
void LinesUpTo100000(benchmark::internal::Benchmark* bench) {
  CountsUpTo100000(bench);
  bench->Arg(25000)->Unit(benchmark::kMicrosecond);
}

// Runs operation on the open report once per iteration; the text is the
// same before and after each run.
template <typename Operation>
void OnLargeReport(benchmark::State& state, Operation operation) {
  const std::unique_ptr<MessageBase> base = OpenLargeReport(static_cast<std::int32_t>(state.range(0)));
  if (!base) {
    state.SkipWithError("cannot open the generated report");
    return;
  }
  for (auto _ : state) operation(*base);
  state.SetBytesProcessed(state.iterations() * base->GetTextSize());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_ReadLineWholeText(benchmark::State& state) {
  OnLargeReport(state, [](MessageBase& base) {
    base.SetTextPos(0);
    while (!base.EndOfText()) benchmark::DoNotOptimize(base.ReadLine());
  });
}
BENCHMARK(BM_ReadLineWholeText)->Apply(LinesUpTo100000);

// What ProcessMessage asks of a report before its text is judged.
void BM_GetAddresses(benchmark::State& state) {
  OnLargeReport(state, [](MessageBase& base) {
    FidoAddress origin, destination;
    base.GetAddresses(origin, destination);
    benchmark::DoNotOptimize(origin);
  });
}
BENCHMARK(BM_GetAddresses)->Apply(LinesUpTo100000);

// The report's MSGID line replaced by itself.
void BM_ReplaceLine(benchmark::State& state) {
  OnLargeReport(state, [](MessageBase& base) { base.ReplaceLine("\x01MSGID: ", "\x01MSGID: 2:5020/9999 00000001"); });
}
BENCHMARK(BM_ReplaceLine)->Apply(LinesUpTo100000);

// A prefix that no line has: the whole pass, nothing removed.
void BM_DeleteLines(benchmark::State& state) {
  OnLargeReport(state, [](MessageBase& base) { base.DeleteLines("\x01Via "); });
}
BENCHMARK(BM_DeleteLines)->Apply(LinesUpTo100000);

// The last line of the text, found line by line from the start.
void BM_FindLine(benchmark::State& state) {
  OnLargeReport(state, [](MessageBase& base) {
    ShortString line;
    benchmark::DoNotOptimize(base.FindLine("--- ", line));
  });
}
BENCHMARK(BM_FindLine)->Apply(LinesUpTo100000);

// The header read, then the text in one transfer as it is first needed, then
// both released.
void BM_OpenCloseMessage(benchmark::State& state) {
  OnLargeReport(state, [](MessageBase& base) {
    base.CloseMessage();
    benchmark::DoNotOptimize(base.OpenMessage());
    benchmark::DoNotOptimize(base.TextReadWhole());
  });
}
BENCHMARK(BM_OpenCloseMessage)->Apply(LinesUpTo100000);

}  // namespace

}  // namespace quorvex::bench
