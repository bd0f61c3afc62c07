#pragma once
// Little-endian pieces for laying out records byte by byte from the formats'
// tables, independently of the project's own record codec.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::testing {

void PutLe16(std::string& out, std::uint16_t v);
void PutLe32(std::string& out, std::uint32_t v);
std::uint16_t GetLe16(std::string_view bytes, std::size_t offset);
std::uint32_t GetLe32(std::string_view bytes, std::size_t offset);
// Overwrites a little-endian number inside the bytes.
void PokeLe16(std::string& bytes, std::size_t offset, std::uint16_t value);
void PokeLe32(std::string& bytes, std::size_t offset, std::uint32_t value);
// A fixed-size field: text then NUL padding (cut to size).
void PutField(std::string& out, std::string_view text, std::size_t size);

// The lines of a text that ends each with a CR; a last one without is a line too.
std::vector<std::string> SplitAtCr(std::string_view text);

}  // namespace quorvex::testing
