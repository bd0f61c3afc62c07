#pragma once
// The DOS attribute bits of a POSIX file system entry, shared by the
// listing and PathAttributes so both judge an entry alike. A name beginning
// with "." (other than "." and "..") is hidden.

#include <sys/stat.h>

#include <cstdint>
#include <string_view>

namespace quorvex::platform {

// name is the last component, st what stat(2) said about it.
std::uint32_t FileAttributes(std::string_view name, const struct stat& st);
// The bit a name alone gives.
std::uint32_t NameAttributes(std::string_view name);

}  // namespace quorvex::platform
