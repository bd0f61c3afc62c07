/*
 * Hashes a name four bits per character, ORing the top nibble back into bits 4 to 7 before it
 * shifts out.
 */
#include "msgbase/squish/squish_name_hash.h"

#include "fido/text.h"

namespace quorvex {

std::uint32_t NameHash(std::string_view name) {
  std::uint32_t hash = 0;
  for (const char c : name) {
    hash = hash * 16 + LoCaseAscii(static_cast<unsigned char>(c));
    const std::uint32_t high = hash & 0xF0000000;
    if (high != 0) hash |= high >> 24;
  }
  return hash & 0x7FFFFFFF;
}

}  // namespace quorvex
