// One entry point for every build profile; the build names the profile.
#include <string_view>
#include <vector>

#include "driver/program.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argc > 0 ? argv + 1 : argv, argv + argc);
  const int exitCode = quorvex::RunProgram(QUORVEX_BUILD_PROFILE, arguments);
  return exitCode;
}
