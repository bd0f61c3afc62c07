#pragma once
// The program: banner, command line, one report source per argument, the
// end-of-run line with the memory figure, and the exit code; or, asked by an
// option, the check of the arguments, the help or the version.

#include <string_view>
#include <vector>

#include "fido/profile.h"

namespace quorvex {

inline constexpr int kExitNoArguments = 255;
inline constexpr int kExitDigestWritten = 1;
inline constexpr int kExitNothingWritten = 0;
// --check: nothing found, or problems; --help and --version end with 0.
inline constexpr int kExitCheckPassed = 0;
inline constexpr int kExitProblemsFound = 2;
inline constexpr int kExitShown = 0;

int RunProgram(const Profile& profile, const std::vector<std::string_view>& arguments);

}  // namespace quorvex
