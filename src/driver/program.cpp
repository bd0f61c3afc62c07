#include "driver/program.h"

#include "driver/argument_check.h"
#include "driver/argument_forms.h"
#include "driver/command_options.h"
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
  if (const ArgumentForm* form = FindArgumentForm(text)) {
    RunSource(form->kind, text.substr(form->prefix.size()), run);
  } else {
    LogUnknownArgument(text);
  }
}

int RunArguments(const Profile& profile, const std::vector<std::string_view>& arguments) {
  RunContext run(profile);
  for (std::string_view argument : arguments) RunArgument(argument, run);
  return run.digestWritten ? kExitDigestWritten : kExitNothingWritten;
}

int RunReportSources(const Profile& profile, const std::vector<std::string_view>& arguments,
                     std::int64_t inUseAtStart) {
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

// The arguments after --check.
int Check(const Profile& profile, const std::vector<std::string_view>& checked) {
  LogBanner(profile);
  if (checked.empty()) {
    LogCheckSyntax();
    return kExitNoArguments;
  }
  return CheckArguments(profile, checked);
}

}  // namespace

int RunProgram(const Profile& profile, const std::vector<std::string_view>& arguments) {
  platform::OpenClosedStandardDescriptors();
  const std::int64_t inUseAtStart = platform::HeapBytesInUse();
  InstallStandardStreamFactories(profile);
  platform::InstallSignalPolicy();
  switch (ModeOf(arguments)) {
    case ProgramMode::Version:
      LogVersion(profile);
      return kExitShown;
    case ProgramMode::Help:
      LogBanner(profile);
      LogHelp();
      return kExitShown;
    case ProgramMode::Check:
      return Check(profile, {arguments.begin() + 1, arguments.end()});
    case ProgramMode::Run:
      break;
  }
  return RunReportSources(profile, arguments, inUseAtStart);
}

}  // namespace quorvex
