/*
 * Makes a FIFO in the test's directory and names it together with the zero device.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/irregular_files.h"

namespace quorvex::testing {

std::vector<std::string> IrregularFiles(const TempDir& dir) {
  EXPECT_EQ(::mkfifo((dir / "pipe.tpl").c_str(), 0644), 0);
  return {dir / "pipe.tpl", "/dev/zero"};
}

}  // namespace quorvex::testing
