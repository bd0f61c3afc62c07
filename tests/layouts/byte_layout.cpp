/*
 * Appends, reads and overwrites little-endian numbers in byte strings, and cuts or splits text for
 * fixed fields and lines. The 32-bit forms work as two 16-bit halves, low half first, and the Poke
 * forms encode through the Put forms.
 */
#include "layouts/byte_layout.h"

namespace quorvex::testing {

void PutLe16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void PutLe32(std::string& out, std::uint32_t v) {
  PutLe16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  PutLe16(out, static_cast<std::uint16_t>(v >> 16));
}

std::uint16_t GetLe16(std::string_view bytes, std::size_t offset) {
  // Without the unsigned casts, a byte such as 0xFF would sign-extend over the other half where
  // char is signed; offset + 1 must lie inside the bytes.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                    (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

std::uint32_t GetLe32(std::string_view bytes, std::size_t offset) {
  return GetLe16(bytes, offset) | (static_cast<std::uint32_t>(GetLe16(bytes, offset + 2)) << 16);
}

void PokeLe16(std::string& bytes, std::size_t offset, std::uint16_t value) {
  std::string le;
  PutLe16(le, value);
  bytes.replace(offset, 2, le);
}

void PokeLe32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  std::string le;
  PutLe32(le, value);
  bytes.replace(offset, 4, le);
}

void PutField(std::string& out, std::string_view text, std::size_t size) {
  std::string field(text.substr(0, size));
  // With size 8, "abc" gains five NULs, while a text of 8 bytes or more ends without one.
  field.resize(size, '\0');
  out += field;
}

std::vector<std::string> SplitAtCr(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t cr = text.find('\r');
    lines.emplace_back(text.substr(0, cr));
    // npos + 1 wraps to 0 and would loop forever, hence the separate case; "A\r\rB" gives "A", ""
    // and "B", and a final CR adds no empty line.
    text = cr == std::string_view::npos ? std::string_view() : text.substr(cr + 1);
  }
  return lines;
}

}  // namespace quorvex::testing
