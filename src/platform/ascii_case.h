#pragma once
// ASCII-only case folding: the letter case the original file systems ignored.

namespace quorvex::platform {

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace quorvex::platform
