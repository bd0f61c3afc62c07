/*
 * Writes a laid-out area to disk as its two files, and builds the path of a stored fixture file
 * from QUORVEX_SOURCE_DIR.
 */
#include "squish_layout.h"

#include "support/test_support.h"

namespace quorvex::testing {

void WriteSquishArea(const std::string& base, const SquishFixtureFiles& files) {
  WriteFile(base + ".sqd", files.sqd);
  WriteFile(base + ".sqi", files.sqi);
}

std::string HuskyFixture(std::string_view extension) {
  return std::string(QUORVEX_SOURCE_DIR) + "/tests/msgbase/squish/fixtures/reports." + std::string(extension);
}

}  // namespace quorvex::testing
