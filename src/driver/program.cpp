#include "driver/program.h"

#include "driver/console_log.h"
#include "driver/memory_figure.h"
#include "driver/report_source.h"
#include "fido/short_string.h"
#include "fido/stream_factories.h"
#include "platform/heap_counter.h"
#include "platform/paths.h"
#include "platform/signals.h"
#include "platform/standard_descriptors.h"
#include "scan/run_context.h"

namespace quorvex {

namespace {

void RunArgument(std::string_view argument, RunContext& run) {
  const ShortString text(argument);
  if (text.StartsWith("fastecho:")) {
    RunSource(ScannerKind::FastEcho, text.substr(9), run);
  } else if (text.StartsWith("allfix:")) {
    RunSource(ScannerKind::Allfix, text.substr(7), run);
  } else if (text.StartsWith("hpt:")) {
    RunSource(ScannerKind::Hpt, text.substr(4), run);
  } else if (text.StartsWith("htick:")) {
    RunSource(ScannerKind::Htick, text.substr(6), run);
  } else {
    LogUnknownArgument(text);
  }
}

int RunArguments(const Profile& profile, const std::vector<std::string_view>& arguments) {
  RunContext run(profile);
  for (std::string_view argument : arguments) RunArgument(argument, run);
  return run.digestWritten ? kExitDigestWritten : kExitNothingWritten;
}

}  // namespace

int RunProgram(const Profile& profile, const std::vector<std::string_view>& arguments) {
  platform::OpenClosedStandardDescriptors();
  const std::int64_t inUseAtStart = platform::HeapBytesInUse();
  InstallStandardStreamFactories(profile);
  platform::InstallSignalPolicy();
  LogBanner(profile);
  if (arguments.empty()) {
    LogSyntax();
    return kExitNoArguments;
  }
  const int exitCode = RunArguments(profile, arguments);
  platform::ForgetDirectoryListings();
  LogEndOfRun(MemoryFigure(profile, inUseAtStart, platform::HeapBytesInUse()));
  return exitCode;
}

}  // namespace quorvex
