/*
 * Picks a mode from the first argument and turns the outcome into an exit code. A run sends each
 * argument, by its prefix, to one report source; all of them share a single RunContext, so what
 * one source leaves there is seen by the next. The heap figure taken at the start is carried
 * through to the end-of-run line, where it is compared with what is still in use.
 */
#include "driver/program.h"

#include "driver/argument_check.h"
#include "driver/argument_forms.h"
#include "driver/command_options.h"
#include "driver/console_log.h"
#include "driver/memory_figure.h"
#include "driver/report_source.h"
#include "fido/short_string.h"
#include "platform/environment.h"
#include "scan/run_context.h"

namespace quorvex {

namespace {

void RunArgument(std::string_view argument, RunContext& run) {
  const ShortString text(argument);
  if (const ArgumentForm* form = FindArgumentForm(text)) {
    // "allfix:a.tpl" gives the path "a.tpl".
    RunSource(form->kind, text.substr(form->prefix.size()), run);
  } else {
    LogUnknownArgument(text);
  }
}

int RunArguments(const Profile& profile, const std::vector<std::string_view>& arguments) {
  // Lives only inside this function, so it is destroyed before RunReportSources measures the heap.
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
  platform::Environment& environment = platform::CurrentEnvironment();
  // Must come before the heap is measured, or cached listings would count as memory still held.
  environment.ForgetCachedListings();
  LogEndOfRun(MemoryFigure(profile, inUseAtStart, environment.HeapBytesInUse()));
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
  platform::Environment& environment = platform::CurrentEnvironment();
  environment.OpenClosedStandardStreams();
  const std::int64_t inUseAtStart = environment.HeapBytesInUse();
  environment.InstallSignalPolicy();
  switch (ModeOf(arguments)) {
    case ProgramMode::Version:
      LogVersion(profile);
      return kExitShown;
    case ProgramMode::Help:
      LogBanner(profile);
      LogHelp();
      return kExitShown;
    case ProgramMode::Check:
      // Check mode means the first argument matched an option, so begin() + 1 is valid.
      return Check(profile, {arguments.begin() + 1, arguments.end()});
    case ProgramMode::Run:
      break;
  }
  return RunReportSources(profile, arguments, inUseAtStart);
}

}  // namespace quorvex
