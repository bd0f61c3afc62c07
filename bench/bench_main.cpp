// The benchmarks run with the stream factories of the full-featured build,
// as the program installs them at start-up.

#include <benchmark/benchmark.h>

#include "fido/profile.h"
#include "fido/stream_factories.h"

int main(int argc, char** argv) {
  quorvex::InstallStandardStreamFactories(quorvex::Profile::os2);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
