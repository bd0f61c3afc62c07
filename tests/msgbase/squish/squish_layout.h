#pragma once
// The Squish layouts of the tests: the laid-out areas written to disk, the
// husky library's fixture, and damage poked into the bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "layouts/byte_layout.h"
#include "layouts/squish_area.h"

namespace quorvex::testing {

// base + ".sqd" and ".sqi", in lower case as Linux tools name them.
void WriteSquishArea(const std::string& base, const SquishFixtureFiles& files);

// A file of the area the husky library wrote (fixtures/reports.sqd, .sqi):
// messages 1, 2, 3, 5 and 6 of six, the frame of 4 on the free chain, and a
// stale sixth index record.
std::string HuskyFixture(std::string_view extension);

}  // namespace quorvex::testing
