#pragma once
// Names of what is no regular file, which the program must refuse to read
// at once: a pipe nobody writes would hold a run, a device would never end.

#include <string>
#include <vector>

#include "support/test_support.h"

namespace quorvex::testing {

// Made in dir where the system makes them there (a FIFO on POSIX), and the
// system's devices (/dev/zero, NUL).
std::vector<std::string> IrregularFiles(const TempDir& dir);

}  // namespace quorvex::testing
