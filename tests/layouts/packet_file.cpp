/*
 * Serializes a packet into one string: header, messages in the order given, then the closing zero
 * bytes. Numbers go out as little-endian words through the shared byte helpers, so the order of
 * the word lists is the layout itself.
 */
#include "layouts/packet_file.h"

#include "layouts/byte_layout.h"

namespace quorvex::testing {

namespace {

void PutHeader(std::string& out, const PacketFile& packet) {
  const PacketFileAddress& o = packet.origin;
  const PacketFileAddress& d = packet.destination;
  for (std::uint16_t word : {o.node, d.node, packet.year, packet.month, packet.day, packet.hour, packet.minute,
                             packet.second, std::uint16_t{0} /* baud */, std::uint16_t{2} /* packet type */, o.net,
                             d.net}) {
    PutLe16(out, word);
  }
  out += std::string(2, '\0');  // product code low, revision major
  PutField(out, packet.password, 8);
  PutLe16(out, o.zone);
  PutLe16(out, d.zone);
  PutLe16(out, 0);                    // auxiliary net
  // The explicit length is needed because the first byte is NUL; the bytes 00 01 mirror the 01 00
  // written for the same word below.
  out += std::string("\x00\x01", 2);  // capability word, byte-swapped
  out += std::string(2, '\0');        // product code high, revision minor
  PutLe16(out, 1);                    // capability word
  for (std::uint16_t word : {o.zone, d.zone, o.point, d.point}) PutLe16(out, word);
  PutLe32(out, 0);  // product data
}

void PutMessage(std::string& out, const PacketFileMessage& m) {
  for (std::uint16_t word : {std::uint16_t{2}, m.origNode, m.destNode, m.origNet, m.destNet, m.attribute, m.cost}) {
    PutLe16(out, word);
  }
  // Each field ends at its NUL, so an empty one is a single zero byte; the recipient comes before
  // the sender.
  for (const std::string* field : {&m.date, &m.to, &m.from, &m.subject, &m.text}) out += *field + '\0';
}

}  // namespace

std::string BuildPacketFile(const PacketFile& packet) {
  std::string out;
  PutHeader(out, packet);
  for (const PacketFileMessage& m : packet.messages) PutMessage(out, m);
  // These stand where a further message would begin with its word 2; a packet without messages is
  // 60 bytes long.
  out += std::string(2, '\0');
  return out;
}

}  // namespace quorvex::testing
