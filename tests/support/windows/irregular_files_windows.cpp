/*
 * The NUL device exists without being made, so the directory goes unused.
 */
#include "support/irregular_files.h"

namespace quorvex::testing {

std::vector<std::string> IrregularFiles(const TempDir&) { return {"NUL"}; }

}  // namespace quorvex::testing
