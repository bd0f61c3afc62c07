#pragma once
// One substitution of a variable into a line: every occurrence of the name,
// matched case-insensitively anywhere (also inside longer words), is replaced
// by the value. The line is cut at 255 characters.

#include <string_view>

#include "fido/profile.h"
#include "fido/short_string.h"

namespace quorvex {

// Reports whether anything was replaced. ContinueAfterValue searches on behind
// each inserted value; RestartFromStart searches the whole line again after
// each replacement and stops after 254 replacements. An empty name matches
// nothing.
bool ReplaceAll(ShortString& text, std::string_view name, std::string_view value, ReplaceSearch search);

}  // namespace quorvex
