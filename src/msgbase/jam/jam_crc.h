#pragma once
// The checksum JAM keeps of names and message ids: CRC-32 steps over the
// text with the letters A to Z lower-cased, from 0xFFFFFFFF, not inverted.
// The empty text gives 0xFFFFFFFF.

#include <cstdint>
#include <string_view>

namespace quorvex {

std::uint32_t JamCrc(std::string_view text);

}  // namespace quorvex
