#include "msgbase/msg/msg_header.h"

#include "fido/record_codec.h"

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

}  // namespace

bool DecodeMsgHeader(std::string_view bytes, MsgHeader& header) {
  RecordReader in(bytes.substr(0, kMsgHeaderSize));
  in.BytesAt(kFromUserName, header.fromUserName);
  in.BytesAt(kToUserName, header.toUserName);
  in.BytesAt(kSubject, header.subject);
  in.BytesAt(kDateTime, header.dateTime);
  header.timesRead = in.U16At(kTimesRead);
  header.destNode = in.I16At(kDestNode);
  header.origNode = in.I16At(kOrigNode);
  header.cost = in.U16At(kCost);
  header.origNet = in.I16At(kOrigNet);
  header.destNet = in.I16At(kDestNet);
  in.BytesAt(kReserved, header.reserved);
  header.replyTo = in.U16At(kReplyTo);
  header.attribute = in.U16At(kAttribute);
  header.nextReply = in.U16At(kNextReply);
  return in.Ok();
}

MsgHeaderBytes EncodeMsgHeader(const MsgHeader& header) {
  MsgHeaderBytes bytes{};
  RecordWriter out(bytes);
  out.BytesAt(kFromUserName, header.fromUserName);
  out.BytesAt(kToUserName, header.toUserName);
  out.BytesAt(kSubject, header.subject);
  out.BytesAt(kDateTime, header.dateTime);
  out.U16At(kTimesRead, header.timesRead);
  out.I16At(kDestNode, header.destNode);
  out.I16At(kOrigNode, header.origNode);
  out.U16At(kCost, header.cost);
  out.I16At(kOrigNet, header.origNet);
  out.I16At(kDestNet, header.destNet);
  out.BytesAt(kReserved, header.reserved);
  out.U16At(kReplyTo, header.replyTo);
  out.U16At(kAttribute, header.attribute);
  out.U16At(kNextReply, header.nextReply);
  return bytes;
}

}  // namespace quorvex
