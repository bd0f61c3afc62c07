#pragma once
// Fixtures laid out byte by byte from the formats' tables, and readers of
// what the program writes, so tests never judge our files by our own code.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fido/address.h"
#include "layouts/byte_layout.h"
#include "layouts/msg_file.h"

namespace quorvex::testing {

// The address a text names; the test fails when it names none.
FidoAddress AddressOf(std::string_view text);

// The NUL-terminated field of at most size bytes at offset; empty where the
// bytes end before it.
std::string ZField(std::string_view bytes, std::size_t offset, std::size_t size);
// The subject of a *.MSG file, up to its NUL.
std::string MsgSubject(std::string_view msgFile);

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
