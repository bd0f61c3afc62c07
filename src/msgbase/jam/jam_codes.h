#pragma once
// The codes a JAM base leaves for its failures.

#include <cstdint>

namespace quorvex {

// OpenArea: a file is missing (the lastread file may be), or cannot be
// opened; the header file also when it is shorter than the base header, its
// lock is not had, or it numbers messages beyond 2^31 - 1; the index file
// also when it cannot be read.
inline constexpr std::uint32_t kJamNoHeaderFile = 0x2000;
inline constexpr std::uint32_t kJamNoIndexFile = 0x2001;
inline constexpr std::uint32_t kJamNoTextFile = 0x2002;
inline constexpr std::uint32_t kJamCannotOpenHeaderFile = 0x2003;
inline constexpr std::uint32_t kJamCannotOpenIndexFile = 0x2004;
inline constexpr std::uint32_t kJamCannotOpenTextFile = 0x2005;
inline constexpr std::uint32_t kJamCannotOpenLastReadFile = 0x200E;
// OpenMessage: no index record for the number, or a header that does not fit
// in its file; a deleted record or a header offset past the file; a text
// that is not inside the text file.
inline constexpr std::uint32_t kJamCannotReadHeader = 0x2006;
inline constexpr std::uint32_t kJamHeaderOutsideFile = 0x2007;
inline constexpr std::uint32_t kJamTextOutsideFile = 0x2008;
// WriteMessage: the message could not be written whole, or must not be.
inline constexpr std::uint32_t kJamCannotWrite = 0x2009;
// CreateArea: a file cannot be created.
inline constexpr std::uint32_t kJamCannotCreateHeaderFile = 0x200A;
inline constexpr std::uint32_t kJamCannotCreateIndexFile = 0x200B;
inline constexpr std::uint32_t kJamCannotCreateTextFile = 0x200C;
inline constexpr std::uint32_t kJamCannotCreateLastReadFile = 0x200F;

}  // namespace quorvex
