/*
 * Subtracts in 64 bits, then picks the sign: 100 at start and 140 at end give -40, or 40 when the
 * profile counts free bytes.
 */
#include "driver/memory_figure.h"

namespace quorvex {

std::int32_t MemoryFigure(const Profile& profile, std::int64_t inUseAtStart, std::int64_t inUseAtEnd) {
  const std::int64_t held = inUseAtEnd - inUseAtStart;
  return static_cast<std::int32_t>(profile.memoryFigureFromFreeBytes ? held : -held);
}

}  // namespace quorvex
