#pragma once
// --check ARGUMENT...: each argument read as a run would read it, changing
// nothing on disk, and one line per problem found, then a summary.

#include <string_view>
#include <vector>

#include "fido/profile.h"

namespace quorvex {

// Answers kExitCheckPassed when nothing was found, else kExitProblemsFound.
int CheckArguments(const Profile& profile, const std::vector<std::string_view>& arguments);

}  // namespace quorvex
