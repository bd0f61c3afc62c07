#pragma once
// How a template names a message area: one type letter for the storage
// format, then the area's path.

#include <cstdint>
#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

enum class AreaKind : std::uint8_t { Jam = 0, FidoMsg = 1, Squish = 2, Invalid = 3 };

// The kind named by the type letter; path becomes the rest (the whole text
// for an unknown letter, unchanged for an empty text).
AreaKind ParseAreaSpec(std::string_view typeAndPath, ShortString& path);

}  // namespace quorvex
