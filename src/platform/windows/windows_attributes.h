#pragma once
// The DOS attribute bits of a Windows file system entry. Windows keeps the
// DOS bits themselves; an ordinary file counts as archive whether or not
// its bit is set, as everywhere in this program.

#include <windows.h>

#include <cstdint>

namespace quorvex::platform {

std::uint32_t AttributesOf(DWORD systemAttributes);

// The DOS packed local time of a file time.
std::uint32_t PackedLocalTime(const FILETIME& time);

}  // namespace quorvex::platform
