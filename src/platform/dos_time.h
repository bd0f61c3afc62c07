#pragma once
// The DOS packed form of a local date and time, as a directory search gives
// it: the date in the high word, the time in the low one, seconds halved.

#include <cstdint>

namespace quorvex::platform {

// month 1 to 12. Times outside 1980..2107 are held at the ends.
std::uint32_t DosPackedTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace quorvex::platform
