#pragma once
// The fixed parts of a digest packet: the 58-byte packet header (FTS-0001
// type 2 with the type 2+ capability fields) and the 14-byte header that
// begins every packed message. Every number is little-endian.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fido/address.h"
#include "fido/dates.h"

namespace quorvex {

inline constexpr std::size_t kPacketHeaderSize = 58;
inline constexpr std::size_t kPackedMessageHeaderSize = 14;
inline constexpr std::size_t kPacketPasswordSize = 8;
// FTS-0001 limits of a packed message's names and subject, without the NUL.
inline constexpr std::size_t kPacketNameLength = 35;
inline constexpr std::size_t kPacketSubjectLength = 71;

using PacketHeaderBytes = std::array<std::uint8_t, kPacketHeaderSize>;
using PackedMessageHeaderBytes = std::array<std::uint8_t, kPackedMessageHeaderSize>;

// The packet's route and the moment it was begun (month 1 to 12, written 0
// to 11). A password longer than 8 characters is cut.
struct PacketHeader {
  FidoAddress origin;
  FidoAddress destination;
  std::string_view password;
  TimeStamp begun;
};

PacketHeaderBytes EncodePacketHeader(const PacketHeader& header);
PackedMessageHeaderBytes EncodePackedMessageHeader(const FidoAddress& origin, const FidoAddress& destination);

}  // namespace quorvex
