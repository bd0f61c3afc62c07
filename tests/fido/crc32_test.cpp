/*
 * Checks the bytewise CRC-32 step; the caller supplies the all-ones start and the final inversion,
 * so empty input gives 0, and byte 0x80 on a zero state gives the bare polynomial.
 */
#include "fido/crc32.h"

#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(Crc32, StandardCheckValue) {
  const auto crcOf = [](std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) crc = Crc32Update(crc, static_cast<std::uint8_t>(c));
    return ~crc;
  };
  EXPECT_EQ(crcOf("123456789"), 0xCBF43926u);
  EXPECT_EQ(crcOf(""), 0u);
  EXPECT_EQ(crcOf("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  EXPECT_EQ(Crc32Update(0, 0x80), 0xEDB88320u);
}

}  // namespace
}  // namespace quorvex
