#pragma once
// Paths as templates and area names write them: "\\" and "/" both separate
// their components, on every system.

namespace quorvex::platform {

inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace quorvex::platform
