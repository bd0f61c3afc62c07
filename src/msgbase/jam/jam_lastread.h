#pragma once
// The lastread file of a JAM area: 16-byte records, one per user, found by
// their UserID.

#include <cstdint>

#include "fido/data_stream.h"

namespace quorvex {

// The HighReadMsg of the user's record; 0 when there is none or the file
// cannot be read.
std::uint32_t ReadJamLastRead(DataStream& file, std::uint32_t user);
// Sets LastReadMsg and HighReadMsg of the user's record, or appends a record
// for the user; false when the file did not take it.
bool WriteJamLastRead(DataStream& file, std::uint32_t user, std::uint32_t value);

}  // namespace quorvex
