#pragma once
// An area spec: one letter naming the storage format, then the path.

#include <cstdint>
#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

enum class AreaKind : std::uint8_t { Jam = 0, FidoMsg = 1, Squish = 2, Invalid = 3 };

// The kind named by the area spec's first letter; path becomes the rest (the
// whole area spec for an unknown letter, unchanged for an empty one).
AreaKind ParseAreaSpec(std::string_view areaSpec, ShortString& path);

}  // namespace quorvex
