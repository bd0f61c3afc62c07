/*
 * Writes laid-out JAM areas to disk and decodes them again with plain byte reads, so a test can
 * compare what was stored. ReadJamThroughIndex walks the index records, hands each header offset
 * to DecodeStoredHeader, then adds the checksum and the text that the header points at.
 */
#include "jam_layout.h"

#include <algorithm>
#include <ostream>

#include "layouts/byte_layout.h"
#include "support/test_support.h"

namespace quorvex::testing {

void PrintTo(const JamTestSubfield& subfield, std::ostream* os) {
  *os << "{" << subfield.id << ", \"" << subfield.data << "\"}";
}

void WriteJamFiles(const std::string& base, const JamTestFiles& files) {
  WriteFile(base + ".jhr", files.jhr);
  WriteFile(base + ".jdx", files.jdx);
  WriteFile(base + ".jdt", files.jdt);
}

std::uint32_t JamStoredMessage::Field(std::size_t offset) const {
  // A header cut short by the end of the file leaves fixed empty, so every field of it reads as 0.
  return offset + 4 <= fixed.size() ? GetLe32(fixed, offset) : 0;
}

std::string JamStoredMessage::Subfield(std::uint16_t id) const { return DataOf(subfields, id); }

JamStoredMessage DecodeStoredHeader(std::string_view jhr, std::size_t offset) {
  JamStoredMessage m;
  m.hdrOffset = static_cast<std::uint32_t>(offset);
  if (offset + kFixedHeaderSize > jhr.size()) return m;
  m.fixed = std::string(jhr.substr(offset, kFixedHeaderSize));
  const std::size_t end = std::min(jhr.size(), offset + kFixedHeaderSize + m.Field(kHdrSubfieldLen));
  // A subfield is a 2-byte id, 2 bytes skipped here, a 4-byte length and the data: 3 bytes of data
  // move at by 11.
  for (std::size_t at = offset + kFixedHeaderSize; at + 8 <= end;) {
    const std::uint32_t length = GetLe32(jhr, at + 4);
    m.subfields.push_back({GetLe16(jhr, at), std::string(jhr.substr(at + 8, length))});
    at += 8 + length;
  }
  return m;
}

std::vector<JamStoredMessage> ReadJamThroughIndex(const std::string& base) {
  const std::string jhr = ReadFile(base + ".jhr");
  const std::string jdx = ReadFile(base + ".jdx");
  const std::string jdt = ReadFile(base + ".jdt");
  std::vector<JamStoredMessage> messages;
  for (std::size_t at = 0; at + 8 <= jdx.size(); at += 8) {
    if (GetLe32(jdx, at + 4) == kNone) continue;
    JamStoredMessage m = DecodeStoredHeader(jhr, GetLe32(jdx, at + 4));
    m.userCrc = GetLe32(jdx, at);
    // substr throws when its start lies past the end, so the offset is clamped and yields an empty
    // text.
    const std::size_t textAt = std::min<std::size_t>(m.Field(kHdrTxtOffset), jdt.size());
    m.text = jdt.substr(textAt, m.Field(kHdrTxtLen));
    messages.push_back(std::move(m));
  }
  return messages;
}

}  // namespace quorvex::testing
