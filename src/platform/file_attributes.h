#pragma once
// The DOS attribute bits of a file system entry, shared by the directory
// search and PathAttributes so both judge an entry alike.

#include <sys/stat.h>

#include <cstdint>
#include <string_view>

namespace quorvex::platform {

// name is the last component, st what stat(2) said about it.
std::uint32_t FileAttributes(std::string_view name, const struct stat& st);
// The bit a name alone gives: hidden for a name beginning with "." other
// than "." and "..".
std::uint32_t NameAttributes(std::string_view name);

// True when an entry with these attributes is admitted by a search mask: an
// ordinary file always, anything else only when each of its bits is asked for.
bool AdmittedByMask(std::uint32_t attributes, std::uint32_t mask);

}  // namespace quorvex::platform
