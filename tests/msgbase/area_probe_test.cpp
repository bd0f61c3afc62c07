// The look that --check takes at a report area: what stands in the way of a
// run opening it, told apart.

#include "msgbase/area_probe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace quorvex::testing {
namespace {

// Checks what ProbeArea answers for the example areas, one in each storage format, and for copies
// broken on purpose. The fixture copies the examples into a scratch directory of its own for each
// test, so files there may be removed or overwritten. The test builds the broken areas first; one
// table then pairs each spec with the finding, the other format and the file name the probe must
// return.
class AreaProbeTest : public ::testing::Test {
 protected:
  AreaProbeTest() {
    const std::filesystem::path examples = std::string(QUORVEX_SOURCE_DIR) + "/examples";
    // The reports directory is itself the FidoMsg area, while squish and jam each hold a base
    // named reports.
    for (const char* area : {"reports", "squish", "jam"}) {
      std::filesystem::copy(examples / area, dir / area, std::filesystem::copy_options::recursive);
    }
  }

  TempDir dir;
};

TEST_F(AreaProbeTest, TellsWhatStandsInTheWayOfOpeningTheArea) {
  // The damage goes into copies, because the intact squish and jam areas still serve the rows that
  // expect Opens.
  std::filesystem::copy(dir / "squish", dir / "halved");
  std::filesystem::remove(dir / "halved/reports.sqi");
  std::filesystem::copy(dir / "jam", dir / "damaged");
  // As long as a JAM base header, but without its signature, so only the content can be at fault.
  WriteFile(dir / "damaged/reports.jhr", std::string(1024, 'J'));
  std::filesystem::create_directory(dir / "short");
  // Both files exist, so the probe gets past FileMissing and has to judge the .sqd itself.
  WriteFile(dir / "short/base.sqd", "too short for a base header");
  WriteFile(dir / "short/base.sqi", "");
  const std::string d = dir.path();
  const struct {
    std::string spec;
    AreaFinding finding;
    // Names a format only in the OtherFormat rows; the rest expect Invalid.
    AreaKind other;
    // Empty when the area opens or the type letter is missing; the area path for NotFound and
    // OtherFormat; one file with its extension for FileMissing and NotThisFormat.
    std::string file;
  } cases[] = {
      {"M" + d + "/reports", AreaFinding::Opens, AreaKind::Invalid, ""},
      {"m" + d + "/REPORTS", AreaFinding::Opens, AreaKind::Invalid, ""},
      {"S" + d + "/squish/reports", AreaFinding::Opens, AreaKind::Invalid, ""},
      {"J" + d + "/jam/reports", AreaFinding::Opens, AreaKind::Invalid, ""},
      {"J" + d + "/jam/Reports.", AreaFinding::Opens, AreaKind::Invalid, ""},
      {"", AreaFinding::NoTypeLetter, AreaKind::Invalid, ""},
      {"X" + d + "/reports", AreaFinding::NoTypeLetter, AreaKind::Invalid, ""},
      {"M" + d + "/nowhere", AreaFinding::NotFound, AreaKind::Invalid, d + "/nowhere"},
      {"S" + d + "/jam/reports", AreaFinding::OtherFormat, AreaKind::Jam, d + "/jam/reports"},
      {"J" + d + "/reports", AreaFinding::OtherFormat, AreaKind::FidoMsg, d + "/reports"},
      {"M" + d + "/jam/reports", AreaFinding::OtherFormat, AreaKind::Jam, d + "/jam/reports"},
      {"S" + d + "/halved/reports", AreaFinding::FileMissing, AreaKind::Invalid, d + "/halved/reports.sqi"},
      {"J" + d + "/damaged/reports", AreaFinding::NotThisFormat, AreaKind::Invalid, d + "/damaged/reports.jhr"},
      {"S" + d + "/short/base", AreaFinding::NotThisFormat, AreaKind::Invalid, d + "/short/base.sqd"},
  };
  for (const auto& c : cases) {
    const AreaProbe probe = ProbeArea(c.spec, Profile::os2);
    EXPECT_EQ(probe.finding, c.finding) << c.spec;
    EXPECT_EQ(probe.other, c.other) << c.spec;
    EXPECT_EQ(probe.file.str(), c.file) << c.spec;
  }
}

}  // namespace
}  // namespace quorvex::testing
