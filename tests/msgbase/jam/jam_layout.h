#pragma once
// The JAM layouts of the tests: the laid-out areas written to disk, and the
// bytes of an area read back through its index, so the tests never judge JAM
// files by the base's own reading or writing.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/jam_area.h"

namespace quorvex::testing {

// How a test failure shows a subfield.
void PrintTo(const JamTestSubfield& subfield, std::ostream* os);

// base + ".jhr", ".jdx", ".jdt"; no lastread file.
void WriteJamFiles(const std::string& base, const JamTestFiles& files);

// A message header as the files hold it.
struct JamStoredMessage {
  std::uint32_t userCrc = 0, hdrOffset = 0;
  std::string fixed;  // the 76 bytes
  std::vector<JamTestSubfield> subfields;
  std::string text;
  std::uint32_t Field(std::size_t offset) const;
  // The data of the first subfield with the id; empty when there is none.
  std::string Subfield(std::uint16_t id) const;
};
// Every live message through the index, in index order.
std::vector<JamStoredMessage> ReadJamThroughIndex(const std::string& base);
// The header at offset of .jhr bytes, and its subfields.
JamStoredMessage DecodeStoredHeader(std::string_view jhr, std::size_t offset);

}  // namespace quorvex::testing
