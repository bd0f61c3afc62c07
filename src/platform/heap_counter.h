#pragma once
// Live bytes of dynamic memory, counted by the replacement of the global
// operator new and delete (linked into every executable).

#include <cstdint>

namespace quorvex::platform {

std::int64_t HeapBytesInUse();
// Blocks handed out so far, freed or not: a stretch of work that allocates
// and frees again leaves no live bytes, but it shows here.
std::int64_t HeapBlocksAllocated();

}  // namespace quorvex::platform
