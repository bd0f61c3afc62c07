#pragma once
// A type 2+ packet laid out byte by byte from the FTS-0001 and FSC-0048
// tables: the 58-byte header (product code and revision 0, capability word
// 1), the packed messages, and the two zero bytes that end it. Tests build
// the packets they expect, or hand a tosser, with it.

#include <cstdint>
#include <string>
#include <vector>

namespace quorvex::testing {

struct PacketFileAddress {
  std::uint16_t zone = 0, net = 0, node = 0, point = 0;
};

struct PacketFileMessage {
  std::uint16_t origNode = 0, destNode = 0, origNet = 0, destNet = 0, attribute = 0, cost = 0;
  std::string date;  // "24 Dec 26  20:55:54"
  std::string to, from, subject;
  std::string text;  // CR-ended lines; the NUL that ends it is added
};

struct PacketFile {
  PacketFileAddress origin, destination;
  std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // month 0 to 11
  std::string password;  // at most 8 bytes
  std::vector<PacketFileMessage> messages;
};

std::string BuildPacketFile(const PacketFile& packet);

}  // namespace quorvex::testing
