#pragma once
// The program: banner, command line, one report source per argument, the
// end-of-run line with the memory figure, and the exit code.

#include <string_view>
#include <vector>

#include "fido/profile.h"

namespace quorvex {

inline constexpr int kExitNoArguments = 255;
inline constexpr int kExitDigestWritten = 1;
inline constexpr int kExitNothingWritten = 0;

int RunProgram(const Profile& profile, const std::vector<std::string_view>& arguments);

}  // namespace quorvex
