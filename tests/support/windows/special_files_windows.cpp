/*
 * The NUL device exists without being made, so the directory goes unused.
 */
#include "support/special_files.h"

namespace quorvex::testing {

std::vector<std::string> SpecialFiles(const TempDir&) { return {"NUL"}; }

}  // namespace quorvex::testing
