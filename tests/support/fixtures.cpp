/*
 * Takes apart files the program wrote, using fixed offsets and NUL-terminated strings. ParsePacket
 * walks a packet from front to back, with TakeZ moving the shared position past each string, and
 * its answer tells whether the end mark was reached.
 */
#include "support/fixtures.h"

#include <algorithm>

#include "support/test_support.h"

namespace quorvex::testing {

FidoAddress AddressOf(std::string_view text) {
  FidoAddress address;
  EXPECT_TRUE(ParseAddress(text, address)) << text;
  return address;
}

std::string ZField(std::string_view bytes, std::size_t offset, std::size_t size) {
  // The offset is clamped because substr throws when it starts beyond the end. A field without a
  // NUL is returned at its full size.
  const std::string_view field = bytes.substr(std::min(offset, bytes.size()), size);
  return std::string(field.substr(0, field.find('\0')));
}

std::string MsgSubject(std::string_view msgFile) { return ZField(msgFile, kMsgSubjectOffset, kMsgSubjectSize); }

std::vector<std::string> PacketMessage::Lines() const { return SplitAtCr(text); }

namespace {

// Reads a NUL-terminated string at pos; false when the bytes end first.
bool TakeZ(std::string_view bytes, std::size_t& pos, std::string& out) {
  const std::size_t nul = bytes.find('\0', pos);
  if (nul == std::string_view::npos) return false;
  out = std::string(bytes.substr(pos, nul - pos));
  pos = nul + 1;
  return true;
}

}  // namespace

// Messages read before a cut stay in the packet even when the answer is false. The smallest input
// accepted is 60 bytes: the header and a zero word, giving no messages and no trailing bytes.
bool ParsePacket(std::string_view bytes, Packet& packet) {
  if (bytes.size() < 58) return false;
  packet.header = std::string(bytes.substr(0, 58));
  std::size_t pos = 58;
  while (pos + 2 <= bytes.size()) {
    PacketMessage m;
    m.type = GetLe16(bytes, pos);
    if (m.type == 0) {
      packet.endMarkFound = true;
      packet.trailingBytes = bytes.size() - pos - 2;
      return true;
    }
    // The fixed part of a message is 14 bytes, type included; this check covers the six reads that
    // follow.
    if (pos + 14 > bytes.size()) return false;
    m.origNode = GetLe16(bytes, pos + 2);
    m.destNode = GetLe16(bytes, pos + 4);
    m.origNet = GetLe16(bytes, pos + 6);
    m.destNet = GetLe16(bytes, pos + 8);
    m.attributes = GetLe16(bytes, pos + 10);
    m.cost = GetLe16(bytes, pos + 12);
    pos += 14;
    if (!TakeZ(bytes, pos, m.date) || !TakeZ(bytes, pos, m.to) || !TakeZ(bytes, pos, m.from) ||
        !TakeZ(bytes, pos, m.subject) || !TakeZ(bytes, pos, m.text)) {
      return false;
    }
    packet.messages.push_back(m);
  }
  // The bytes ran out between messages with no zero word, which counts as cut short.
  return false;
}

}  // namespace quorvex::testing
