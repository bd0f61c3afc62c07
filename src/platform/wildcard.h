#pragma once
// DOS wildcards in the last component of a search: '*' and '?', letters
// matched ignoring ASCII case, "*.*" matching every name.

#include <string_view>

namespace quorvex::platform {

bool WildcardMatch(std::string_view pattern, std::string_view name);
bool HasWildcard(std::string_view name);

}  // namespace quorvex::platform
