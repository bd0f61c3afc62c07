#pragma once
// The options of the command line. Each begins with "--", which no report
// source does, and counts only as the first argument; any other first
// argument starts a run, so "-x" or "--x" is an argument like any other.

#include <string_view>
#include <vector>

namespace quorvex {

enum class ProgramMode { Run, Check, Help, Version };

struct CommandOption {
  std::string_view name;
  std::string_view operands;  // what follows the option, for --help
  ProgramMode mode;
  std::string_view help;
};

inline constexpr CommandOption kCommandOptions[] = {
    {"--check", "ARGUMENT...", ProgramMode::Check, "checks each template and its area; writes nothing"},
    {"--help", "", ProgramMode::Help, "shows this help"},
    {"--version", "", ProgramMode::Version, "shows the program's name and version"},
};

// What the command line asks for.
ProgramMode ModeOf(const std::vector<std::string_view>& arguments);

}  // namespace quorvex
