#pragma once
// The 190-byte header of a *.MSG message file, field by field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvex {

inline constexpr std::size_t kMsgHeaderSize = 190;
// Where the subject field lies in the header.
inline constexpr std::size_t kMsgSubjectOffset = 72;

struct MsgHeader {
  std::array<char, 36> fromUserName{};
  std::array<char, 36> toUserName{};
  std::array<char, 72> subject{};
  std::array<char, 20> dateTime{};
  std::uint16_t timesRead = 0;
  std::int16_t destNode = 0;
  std::int16_t origNode = 0;
  std::uint16_t cost = 0;
  std::int16_t origNet = 0;
  std::int16_t destNet = 0;
  // Kept as read: other programs keep zones and points here.
  std::array<unsigned char, 8> reserved{};
  std::uint16_t replyTo = 0;
  std::uint16_t attribute = 0;
  std::uint16_t nextReply = 0;
};

using MsgHeaderBytes = std::array<unsigned char, kMsgHeaderSize>;

// False when the bytes are too few for a header.
bool DecodeMsgHeader(std::string_view bytes, MsgHeader& header);
MsgHeaderBytes EncodeMsgHeader(const MsgHeader& header);

}  // namespace quorvex
