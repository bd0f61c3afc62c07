/*
 * Lays out the two headers by putting each field at a fixed byte offset in a zero-filled array.
 * Offsets that are not written keep that zero, which is how the unused fields get their value.
 */
#include "scan/packet_header.h"

#include "fido/record_codec.h"

namespace quorvex {

namespace {

constexpr std::uint16_t kPacketType = 2;
constexpr std::uint16_t kMessageType = 2;
// Written as it is at offset 44 and shifted to 0x0100 at offset 40. The shift equals a byte swap
// only while the high byte is zero.
constexpr std::uint16_t kCapabilityWord = 0x0001;  // type 2+ supported

}  // namespace

PacketHeaderBytes EncodePacketHeader(const PacketHeader& header) {
  PacketHeaderBytes bytes{};
  RecordWriter out(bytes);
  const FidoAddress& orig = header.origin;
  const FidoAddress& dest = header.destination;
  out.I16At(0, orig.node);
  out.I16At(2, dest.node);
  out.U16At(4, header.begun.year);
  // Counted from 0 in the packet: December, 12, is written as 11.
  out.U16At(6, static_cast<std::uint16_t>(header.begun.month - 1));
  out.U16At(8, header.begun.day);
  out.U16At(10, header.begun.hour);
  out.U16At(12, header.begun.minute);
  out.U16At(14, header.begun.second);
  // 16: baud 0
  out.U16At(18, kPacketType);
  out.I16At(20, orig.net);
  out.I16At(22, dest.net);
  // 24, 25: product code low byte and major revision 0
  out.TextAt(26, header.password, kPacketPasswordSize);
  out.I16At(34, orig.zone);
  out.I16At(36, dest.zone);
  // 38: auxiliary net 0
  out.U16At(40, static_cast<std::uint16_t>(kCapabilityWord << 8));  // the byte-swapped copy
  // 42, 43: product code high byte and minor revision 0
  out.U16At(44, kCapabilityWord);
  out.I16At(46, orig.zone);
  out.I16At(48, dest.zone);
  out.I16At(50, orig.point);
  out.I16At(52, dest.point);
  // 54: product data 0
  return bytes;
}

// Zones and points have no place in this header; only node and net are written.
PackedMessageHeaderBytes EncodePackedMessageHeader(const FidoAddress& origin, const FidoAddress& destination) {
  PackedMessageHeaderBytes bytes{};
  RecordWriter out(bytes);
  out.U16At(0, kMessageType);
  out.I16At(2, origin.node);
  out.I16At(4, destination.node);
  out.I16At(6, origin.net);
  out.I16At(8, destination.net);
  // 10: attribute word 0; 12: cost 0
  return bytes;
}

}  // namespace quorvex
