#pragma once
// One step of the standard reflected CRC-32 (polynomial 0xEDB88320). The
// starting value and any final inversion are the caller's.

#include <cstdint>

namespace quorvex {

std::uint32_t Crc32Update(std::uint32_t crc, std::uint8_t b);

}  // namespace quorvex
