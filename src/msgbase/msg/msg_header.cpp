/*
 * Converts message header bytes to and from MsgHeader through one field list, kHeaderFields, which
 * the record codec runs in both directions, so reading and writing share the same offsets.
 */
#include "msgbase/msg/msg_header.h"

#include "fido/record_codec.h"

namespace quorvex {

namespace {

// The header's fields at their offsets, for decoding and encoding alike.
constexpr auto kHeaderFields = [](auto& io, auto& header) {
  io.Field(0, header.fromUserName);
  io.Field(36, header.toUserName);
  io.Field(kMsgSubjectOffset, header.subject);
  io.Field(144, header.dateTime);
  io.Field(164, header.timesRead);
  io.Field(166, header.destNode);
  io.Field(168, header.origNode);
  io.Field(170, header.cost);
  io.Field(172, header.origNet);
  io.Field(174, header.destNet);
  io.Field(176, header.reserved);
  io.Field(184, header.replyTo);
  io.Field(186, header.attribute);
  // The final two bytes: 188 + 2 is kMsgHeaderSize, so a further field would not fit.
  io.Field(188, header.nextReply);
};

}  // namespace

bool DecodeMsgHeader(std::string_view bytes, MsgHeader& header) {
  return DecodeRecord<kMsgHeaderSize>(bytes, header, kHeaderFields);
}

MsgHeaderBytes EncodeMsgHeader(const MsgHeader& header) { return EncodeRecord<kMsgHeaderSize>(header, kHeaderFields); }

}  // namespace quorvex
