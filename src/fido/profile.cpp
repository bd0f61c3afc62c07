#include "fido/profile.h"

namespace quorvex {

const Profile Profile::os2{"/os2", "1.2", true, ReplaceSearch::ContinueAfterValue, false, true, 61439, true, false};
const Profile Profile::w32{"/w32", "1.1", false, ReplaceSearch::RestartFromStart, false, true, 61439, false, true};
const Profile Profile::dpmi{"/dpmi", "1.2", true, ReplaceSearch::ContinueAfterValue, true, false, 32767, true, false};

std::uint16_t Profile::AccessCode(int mode) const {
  const std::uint16_t shareBits = sharesOpenedFiles ? 0x40 : 0x00;
  switch (mode) {
    case 1: return 0x3C00;
    case 2: return static_cast<std::uint16_t>(0x3D02 | shareBits);
    case 3: return static_cast<std::uint16_t>(0x3D00 | shareBits);
    case 4: return static_cast<std::uint16_t>(0x3D01 | shareBits);
    default: return static_cast<std::uint16_t>(mode);
  }
}

}  // namespace quorvex
