#pragma once
// The figure of the end-of-run line: the dynamic memory the run did not
// release. OS/2 and Win32 print (in use at start) - (in use at end); DOS
// counts free memory, which gives the opposite sign. 0 for a clean run.

#include <cstdint>

#include "fido/profile.h"

namespace quorvex {

std::int32_t MemoryFigure(const Profile& profile, std::int64_t inUseAtStart, std::int64_t inUseAtEnd);

}  // namespace quorvex
