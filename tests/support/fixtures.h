#pragma once
// Fixtures laid out byte by byte from the formats' tables, and readers of
// what the program writes, so tests never judge our files by our own code.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::testing {

// One *.MSG message file: the 190-byte header, the text and its NUL.
struct MsgFile {
  std::string from, to, subject;
  std::string date = "19 Dec 26  03:00:11";
  std::int16_t origNet = 0, origNode = 0, destNet = 0, destNode = 0;
  std::uint16_t attributes = 0x0100;
  std::string text;  // as stored, lines ended by CR
  std::string Bytes() const;
};

// Offsets of the header fields of a *.MSG file.
inline constexpr std::size_t kMsgSubjectOffset = 72;
inline constexpr std::size_t kMsgSubjectSize = 72;
inline constexpr std::size_t kMsgHeaderSize = 190;

// A packet as a tosser reads it.
struct PacketMessage {
  std::uint16_t type = 0, origNode = 0, destNode = 0, origNet = 0, destNet = 0, attributes = 0, cost = 0;
  std::string date, to, from, subject;
  std::string text;  // up to its NUL, CRs kept
  std::vector<std::string> Lines() const;  // split at CR
};
struct Packet {
  std::string header;  // the 58 bytes
  std::vector<PacketMessage> messages;
  bool endMarkFound = false;
  std::size_t trailingBytes = 0;  // after the end mark
};
// Parses the bytes of a packet; false when it is cut short.
bool ParsePacket(std::string_view bytes, Packet& packet);

}  // namespace quorvex::testing
