#pragma once
// The codes a *.MSG base leaves for its failures.

#include <cstdint>

namespace quorvex {

inline constexpr std::uint32_t kMsgNoDirectory = 0x1000;    // OpenArea: the directory is missing or cannot be listed
inline constexpr std::uint32_t kMsgNoMessage = 0x1001;      // OpenMessage: no message with the current number
inline constexpr std::uint32_t kMsgCannotOpen = 0x1002;     // OpenMessage: file or text unreadable
inline constexpr std::uint32_t kMsgNothingOpen = 0x1003;    // CloseMessage: no message is open
inline constexpr std::uint32_t kMsgCannotWrite = 0x1004;    // WriteMessage: the message could not be written whole

}  // namespace quorvex
