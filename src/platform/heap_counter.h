#pragma once
// Live bytes of dynamic memory, counted by the replacement of the global
// operator new and delete (linked into every executable).

#include <cstdint>

namespace quorvex::platform {

std::int64_t HeapBytesInUse();

}  // namespace quorvex::platform
