#include "scan/packet_header.h"

#include <algorithm>

#include "fido/little_endian.h"

namespace quorvex {

namespace {

constexpr std::uint16_t kPacketType = 2;
constexpr std::uint16_t kMessageType = 2;
constexpr std::uint16_t kCapabilityWord = 0x0001;  // type 2+ supported

// Lays out little-endian fields at fixed offsets of a record.
template <std::size_t N>
class RecordWriter {
 public:
  explicit RecordWriter(std::array<std::uint8_t, N>& bytes) : bytes_(bytes) { bytes_.fill(0); }

  void Word(std::size_t offset, std::uint16_t value) { StoreLe16(bytes_.data() + offset, value); }
  // The 16-bit two's-complement pattern of a signed address number.
  void SignedWord(std::size_t offset, std::int16_t value) { Word(offset, static_cast<std::uint16_t>(value)); }
  // Text padded with NUL bytes; no terminator when it fills the field.
  void Field(std::size_t offset, std::string_view text, std::size_t size) {
    std::copy_n(text.begin(), std::min(text.size(), size), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
  }

 private:
  std::array<std::uint8_t, N>& bytes_;
};

}  // namespace

PacketHeaderBytes EncodePacketHeader(const PacketHeader& header) {
  PacketHeaderBytes bytes;
  RecordWriter out(bytes);
  const FidoAddress& orig = header.origin;
  const FidoAddress& dest = header.destination;
  out.SignedWord(0, orig.node);
  out.SignedWord(2, dest.node);
  out.Word(4, header.begun.year);
  out.Word(6, static_cast<std::uint16_t>(header.begun.month - 1));
  out.Word(8, header.begun.day);
  out.Word(10, header.begun.hour);
  out.Word(12, header.begun.minute);
  out.Word(14, header.begun.second);
  // 16: baud 0
  out.Word(18, kPacketType);
  out.SignedWord(20, orig.net);
  out.SignedWord(22, dest.net);
  // 24, 25: product code low byte and major revision 0
  out.Field(26, header.password, kPacketPasswordSize);
  out.SignedWord(34, orig.zone);
  out.SignedWord(36, dest.zone);
  // 38: auxiliary net 0
  out.Word(40, static_cast<std::uint16_t>(kCapabilityWord << 8));  // the byte-swapped copy
  // 42, 43: product code high byte and minor revision 0
  out.Word(44, kCapabilityWord);
  out.SignedWord(46, orig.zone);
  out.SignedWord(48, dest.zone);
  out.SignedWord(50, orig.point);
  out.SignedWord(52, dest.point);
  // 54: product data 0
  return bytes;
}

PackedMessageHeaderBytes EncodePackedMessageHeader(const FidoAddress& origin, const FidoAddress& destination) {
  PackedMessageHeaderBytes bytes;
  RecordWriter out(bytes);
  out.Word(0, kMessageType);
  out.SignedWord(2, origin.node);
  out.SignedWord(4, destination.node);
  out.SignedWord(6, origin.net);
  out.SignedWord(8, destination.net);
  // 10: attribute word 0; 12: cost 0
  return bytes;
}

}  // namespace quorvex
