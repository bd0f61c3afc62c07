#pragma once
// Whole transfers on the files of a JAM area, each of which either happens
// entirely or answers false: a short read, a refused write or flush.

#include <cstdint>
#include <string>
#include <string_view>

#include "fido/data_stream.h"

namespace quorvex {

// count bytes from offset, into a string or into room for them; false when
// the file gave fewer.
bool ReadExactly(DataStream& file, std::int64_t offset, std::int32_t count, std::string& bytes);
bool ReadInto(DataStream& file, std::int64_t offset, std::int32_t count, void* out);
// The whole file; false for one larger than a string of 32-bit length.
bool ReadWholeFile(DataStream& file, std::string& bytes);
// The bytes at offset, flushed.
bool WriteFlushed(DataStream& file, std::int64_t offset, std::string_view bytes);

}  // namespace quorvex
