/*
 * Advances a CRC-32 by one byte through a 256-entry table.
 */
#include "fido/crc32.h"

#include <array>

namespace quorvex {

namespace {

// Built by the compiler: no run-time initialisation, nothing allocated.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    std::uint32_t crc = i;
    // A 1 bit shifted out folds the polynomial in: for i = 128, seven plain shifts leave 1, and
    // the eighth gives 0xEDB88320.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    table[i] = crc;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

std::uint32_t Crc32Update(std::uint32_t crc, std::uint8_t b) { return (crc >> 8) ^ kCrcTable[(crc ^ b) & 0xFFu]; }

}  // namespace quorvex
