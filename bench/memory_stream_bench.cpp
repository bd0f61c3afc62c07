// MemoryStream: sequential access in small pieces must cost the same per
// byte whatever the size of the stream, since the chunk found last is
// remembered rather than searched from the start of the chain.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fido/memory_stream.h"
#include "platform/heap_counter.h"

namespace quorvex::bench {

namespace {

// A text line, as the message bases write them one by one.
constexpr std::int32_t kWritePiece = 40;
// A ReadLine block is 1024 bytes; a line-sized read is smaller.
constexpr std::int32_t kReadPiece = 80;

void SizesFrom64KiBTo4MiB(benchmark::internal::Benchmark* bench) {
  bench->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Complexity(benchmark::oN);
}

void WritePieces(MemoryStream& stream, std::int64_t size) {
  const std::string piece(kWritePiece, 'x');
  for (std::int64_t written = 0; written < size; written += kWritePiece) stream.Write(piece.data(), kWritePiece);
}

// Growing a new stream: every small write appends a small chunk.
void BM_MemoryStreamWritePieces(benchmark::State& state) {
  const std::int64_t size = state.range(0);
  std::int64_t heapPerStream = 0;
  for (auto _ : state) {
    const std::int64_t heapBefore = platform::HeapBytesInUse();
    MemoryStream stream;
    WritePieces(stream, size);
    heapPerStream = platform::HeapBytesInUse() - heapBefore;
    benchmark::DoNotOptimize(stream.GetSize());
  }
  state.SetBytesProcessed(state.iterations() * size);
  state.SetComplexityN(size);
  state.counters["heap_per_byte"] = static_cast<double>(heapPerStream) / static_cast<double>(size);
}
BENCHMARK(BM_MemoryStreamWritePieces)->Apply(SizesFrom64KiBTo4MiB);

// Rewriting a stream that was filled at once, as a loaded message text is.
void BM_MemoryStreamOverwritePieces(benchmark::State& state) {
  const std::int64_t size = state.range(0);
  MemoryStream stream;
  const std::vector<char> filler(static_cast<std::size_t>(size), 'y');
  stream.Write(filler.data(), static_cast<std::int32_t>(size));
  for (auto _ : state) {
    stream.Seek(0);
    WritePieces(stream, size);
    benchmark::DoNotOptimize(stream.GetPos());
  }
  state.SetBytesProcessed(state.iterations() * size);
  state.SetComplexityN(size);
}
BENCHMARK(BM_MemoryStreamOverwritePieces)->Apply(SizesFrom64KiBTo4MiB);

template <bool kWrittenInPieces>
void BM_MemoryStreamReadPieces(benchmark::State& state) {
  const std::int64_t size = state.range(0);
  MemoryStream stream;
  if (kWrittenInPieces) {
    WritePieces(stream, size);
  } else {
    const std::vector<char> filler(static_cast<std::size_t>(size), 'z');
    stream.Write(filler.data(), static_cast<std::int32_t>(size));
  }
  char piece[kReadPiece];
  for (auto _ : state) {
    stream.Seek(0);
    while (stream.Read(piece, kReadPiece) > 0) benchmark::DoNotOptimize(piece);
  }
  state.SetBytesProcessed(state.iterations() * stream.GetSize());
  state.SetComplexityN(size);
}
// Full 8192-byte chunks, as a message text loaded in one transfer.
BENCHMARK_TEMPLATE(BM_MemoryStreamReadPieces, false)->Name("BM_MemoryStreamReadPieces/loaded")->Apply(SizesFrom64KiBTo4MiB);
// Small chunks, as a text built line by line.
BENCHMARK_TEMPLATE(BM_MemoryStreamReadPieces, true)->Name("BM_MemoryStreamReadPieces/built")->Apply(SizesFrom64KiBTo4MiB);

}  // namespace

}  // namespace quorvex::bench
