#pragma once
// A lastread file of 32-bit little-endian entries, one per user number, the
// entry of user u at offset u * 4, no header: the "lastread" file of a *.MSG
// area and the .sql file of a Squish area.

#include <cstdint>
#include <string_view>

#include "fido/profile.h"

namespace quorvex {

// 0 when the file or the entry is missing.
std::int32_t ReadLastReadEntry(std::string_view fileName, std::int32_t user, const Profile& profile);
// Creates the file when it is missing; entries skipped over are zero.
void WriteLastReadEntry(std::string_view fileName, std::int32_t user, std::int32_t value, const Profile& profile);

}  // namespace quorvex
