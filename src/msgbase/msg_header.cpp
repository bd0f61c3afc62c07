/*
 * Converts between the raw bytes of a message header and MsgHeader by loading or storing each
 * field at a fixed offset. Text is copied byte for byte, numbers go through the little-endian
 * helpers, and net and node numbers take one more cast to keep their sign. Decoding and encoding
 * list the fields separately over shared offsets, so a changed field must be changed in both.
 */
#include "msgbase/msg_header.h"

#include <cstring>

#include "fido/little_endian.h"

namespace quorvex {

namespace {

// Offsets of the fields in the file.
constexpr std::size_t kFromUserName = 0;
constexpr std::size_t kToUserName = 36;
constexpr std::size_t kSubject = 72;
constexpr std::size_t kDateTime = 144;
constexpr std::size_t kTimesRead = 164;
constexpr std::size_t kDestNode = 166;
constexpr std::size_t kOrigNode = 168;
constexpr std::size_t kCost = 170;
constexpr std::size_t kOrigNet = 172;
constexpr std::size_t kDestNet = 174;
constexpr std::size_t kReserved = 176;
constexpr std::size_t kReplyTo = 184;
constexpr std::size_t kAttribute = 186;
constexpr std::size_t kNextReply = 188;

template <typename Field>
void LoadBytes(const unsigned char* bytes, std::size_t offset, Field& field) {
  // size() counts elements while memcpy counts bytes, so this fits only arrays of one-byte
  // elements.
  std::memcpy(field.data(), bytes + offset, field.size());
}

template <typename Field>
void StoreBytes(unsigned char* bytes, std::size_t offset, const Field& field) {
  std::memcpy(bytes + offset, field.data(), field.size());
}

std::int16_t LoadSigned16(const unsigned char* bytes, std::size_t offset) {
  // The bytes FF FF load as 65535 and become -1 here.
  return static_cast<std::int16_t>(LoadLe16(bytes + offset));
}

void StoreSigned16(unsigned char* bytes, std::size_t offset, std::int16_t value) {
  StoreLe16(bytes + offset, static_cast<std::uint16_t>(value));
}

}  // namespace

// Takes no length and checks none: the last field covers bytes 188 and 189, so the caller must
// supply at least 190 bytes.
MsgHeader DecodeMsgHeader(const unsigned char* bytes) {
  MsgHeader header;
  LoadBytes(bytes, kFromUserName, header.fromUserName);
  LoadBytes(bytes, kToUserName, header.toUserName);
  LoadBytes(bytes, kSubject, header.subject);
  LoadBytes(bytes, kDateTime, header.dateTime);
  header.timesRead = LoadLe16(bytes + kTimesRead);
  header.destNode = LoadSigned16(bytes, kDestNode);
  header.origNode = LoadSigned16(bytes, kOrigNode);
  header.cost = LoadLe16(bytes + kCost);
  header.origNet = LoadSigned16(bytes, kOrigNet);
  header.destNet = LoadSigned16(bytes, kDestNet);
  LoadBytes(bytes, kReserved, header.reserved);
  header.replyTo = LoadLe16(bytes + kReplyTo);
  header.attribute = LoadLe16(bytes + kAttribute);
  header.nextReply = LoadLe16(bytes + kNextReply);
  return header;
}

MsgHeaderBytes EncodeMsgHeader(const MsgHeader& header) {
  // Zeroed first, so a byte that no field covers has a defined value.
  MsgHeaderBytes bytes{};
  unsigned char* out = bytes.data();
  StoreBytes(out, kFromUserName, header.fromUserName);
  StoreBytes(out, kToUserName, header.toUserName);
  StoreBytes(out, kSubject, header.subject);
  StoreBytes(out, kDateTime, header.dateTime);
  StoreLe16(out + kTimesRead, header.timesRead);
  StoreSigned16(out, kDestNode, header.destNode);
  StoreSigned16(out, kOrigNode, header.origNode);
  StoreLe16(out + kCost, header.cost);
  StoreSigned16(out, kOrigNet, header.origNet);
  StoreSigned16(out, kDestNet, header.destNet);
  StoreBytes(out, kReserved, header.reserved);
  StoreLe16(out + kReplyTo, header.replyTo);
  StoreLe16(out + kAttribute, header.attribute);
  StoreLe16(out + kNextReply, header.nextReply);
  return bytes;
}

}  // namespace quorvex
