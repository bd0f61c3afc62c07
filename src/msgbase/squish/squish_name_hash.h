#pragma once
// The hash of an addressee name that a Squish index record carries, so that
// readers find the mail for a name without opening every message.

#include <cstdint>
#include <string_view>

namespace quorvex {

// Only the letters A to Z fold to lower case; the result has 31 bits.
std::uint32_t NameHash(std::string_view name);

}  // namespace quorvex
