/*
 * Folds case byte by byte while stepping the CRC, so no lower-cased copy is made.
 */
#include "msgbase/jam/jam_crc.h"

#include "fido/crc32.h"
#include "fido/text.h"

namespace quorvex {

std::uint32_t JamCrc(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (char c : text) crc = Crc32Update(crc, LoCaseAscii(static_cast<unsigned char>(c)));
  return crc;
}

}  // namespace quorvex
