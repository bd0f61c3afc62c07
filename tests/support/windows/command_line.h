#pragma once
// A Windows command line as the C runtime of the started program splits it
// back into its arguments: each quoted, with its quotes and the
// backslashes before them escaped.

#include <string>
#include <vector>

namespace quorvex::testing {

std::string CommandLine(const std::string& program, const std::vector<std::string>& args);

}  // namespace quorvex::testing
