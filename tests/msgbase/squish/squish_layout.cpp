#include "squish_layout.h"

#include "layouts/byte_layout.h"
#include "support/test_support.h"

namespace quorvex::testing {

void WriteSquishArea(const std::string& base, const SquishFixtureFiles& files) {
  WriteFile(base + ".sqd", files.sqd);
  WriteFile(base + ".sqi", files.sqi);
}

std::string HuskyFixture(std::string_view extension) {
  return std::string(QUORVEX_SOURCE_DIR) + "/tests/msgbase/squish/fixtures/reports." + std::string(extension);
}

void PokeLe32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  std::string le;
  PutLe32(le, value);
  bytes.replace(offset, 4, le);
}

void PokeLe16(std::string& bytes, std::size_t offset, std::uint16_t value) {
  std::string le;
  PutLe16(le, value);
  bytes.replace(offset, 2, le);
}

}  // namespace quorvex::testing
