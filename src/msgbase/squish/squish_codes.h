#pragma once
// The codes a Squish base leaves for its failures.

#include <cstdint>

namespace quorvex {

inline constexpr std::uint32_t kSquishNoDataFile = 0x3000;         // OpenArea: the .SQD file does not exist
inline constexpr std::uint32_t kSquishNoIndexFile = 0x3001;        // OpenArea: the .SQI file does not exist
inline constexpr std::uint32_t kSquishCannotOpenData = 0x3002;     // OpenArea: the .SQD file cannot be opened or locked
inline constexpr std::uint32_t kSquishCannotOpenIndex = 0x3003;    // OpenArea: the .SQI file cannot be opened
inline constexpr std::uint32_t kSquishIndexFailed = 0x3004;        // an index record cannot be read or written
inline constexpr std::uint32_t kSquishNoCurrent = 0x3006;          // OpenMessage: there is no current message
inline constexpr std::uint32_t kSquishNotAFrame = 0x3007;          // OpenMessage: no frame id at the indexed offset
inline constexpr std::uint32_t kSquishFrameFailed = 0x3008;        // a frame cannot be read or written, or is damaged
inline constexpr std::uint32_t kSquishCannotCreateData = 0x3009;   // CreateArea: the .SQD file cannot be created
inline constexpr std::uint32_t kSquishCannotCreateIndex = 0x300A;  // CreateArea: the .SQI file cannot be created

}  // namespace quorvex
