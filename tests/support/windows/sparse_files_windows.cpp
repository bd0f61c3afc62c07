// A Windows file has holes only once it is marked sparse, and the areas the
// tests write are not: a byte 3 GiB in would take 3 GiB of disk.

#include "support/sparse_area.h"

namespace quorvex::testing {

bool HoldsSparseFiles(const std::string&) { return false; }

}  // namespace quorvex::testing
