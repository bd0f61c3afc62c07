#pragma once
// ASCII-only case folding, as the case-insensitive DOS and OS/2 file systems
// compare names: only the letters A to Z have another case.

namespace quorvex::platform {

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace quorvex::platform
