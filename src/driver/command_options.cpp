/*
 * Picks the program mode by comparing the first argument, whole and case-sensitively, with the
 * names in the option table.
 */
#include "driver/command_options.h"

namespace quorvex {

ProgramMode ModeOf(const std::vector<std::string_view>& arguments) {
  if (arguments.empty()) return ProgramMode::Run;
  for (const CommandOption& option : kCommandOptions) {
    if (arguments.front() == option.name) return option.mode;
  }
  return ProgramMode::Run;
}

}  // namespace quorvex
