#pragma once
// Paths as templates and area names write them: "\\" and "/" both separate
// their components, on every system.

#include <cstddef>
#include <string_view>

namespace quorvex::platform {

inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Where the last component of a path starts: after its last separator.
inline std::size_t NameStart(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace quorvex::platform
