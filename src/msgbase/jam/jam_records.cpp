#include "msgbase/jam/jam_records.h"

#include "fido/record_codec.h"

namespace quorvex {

namespace {

// Offsets of the base header fields.
constexpr std::size_t kBaseSignature = 0;
constexpr std::size_t kBaseDateCreated = 4;
constexpr std::size_t kBaseModCounter = 8;
constexpr std::size_t kBaseActiveMsgs = 12;
constexpr std::size_t kBasePasswordCrc = 16;
constexpr std::size_t kBaseBaseMsgNum = 20;
constexpr std::size_t kBaseReserved = 24;

// Offsets of the fixed message header fields.
constexpr std::size_t kSignature = 0;
constexpr std::size_t kRevision = 4;
constexpr std::size_t kReservedWord = 6;
constexpr std::size_t kSubfieldLen = 8;
constexpr std::size_t kTimesRead = 12;
constexpr std::size_t kMsgIdCrc = 16;
constexpr std::size_t kReplyCrc = 20;
constexpr std::size_t kReplyTo = 24;
constexpr std::size_t kReply1st = 28;
constexpr std::size_t kReplyNext = 32;
constexpr std::size_t kDateWritten = 36;
constexpr std::size_t kDateReceived = 40;
constexpr std::size_t kDateProcessed = 44;
constexpr std::size_t kMessageNumber = 48;
constexpr std::size_t kAttribute = 52;
constexpr std::size_t kAttribute2 = 56;
constexpr std::size_t kTxtOffset = 60;
constexpr std::size_t kTxtLen = 64;
constexpr std::size_t kPasswordCrc = 68;
constexpr std::size_t kCost = 72;

// Offsets of the index and lastread record fields.
constexpr std::size_t kIndexUserCrc = 0;
constexpr std::size_t kIndexHdrOffset = 4;
constexpr std::size_t kLastReadUserCrc = 0;
constexpr std::size_t kLastReadUserId = 4;
constexpr std::size_t kLastReadLastReadMsg = 8;
constexpr std::size_t kLastReadHighReadMsg = 12;

}  // namespace

JamBaseHeader DecodeJamBaseHeader(std::string_view bytes) {
  RecordReader in(bytes.substr(0, kJamBaseHeaderSize));
  JamBaseHeader header;
  in.BytesAt(kBaseSignature, header.signature);
  header.dateCreated = in.U32At(kBaseDateCreated);
  header.modCounter = in.U32At(kBaseModCounter);
  header.activeMsgs = in.U32At(kBaseActiveMsgs);
  header.passwordCrc = in.U32At(kBasePasswordCrc);
  header.baseMsgNum = in.U32At(kBaseBaseMsgNum);
  in.BytesAt(kBaseReserved, header.reserved);
  return header;
}

JamBaseHeaderBytes EncodeJamBaseHeader(const JamBaseHeader& header) {
  JamBaseHeaderBytes bytes{};
  RecordWriter out(bytes);
  out.BytesAt(kBaseSignature, header.signature);
  out.U32At(kBaseDateCreated, header.dateCreated);
  out.U32At(kBaseModCounter, header.modCounter);
  out.U32At(kBaseActiveMsgs, header.activeMsgs);
  out.U32At(kBasePasswordCrc, header.passwordCrc);
  out.U32At(kBaseBaseMsgNum, header.baseMsgNum);
  out.BytesAt(kBaseReserved, header.reserved);
  return bytes;
}

JamMessageHeader DecodeJamMessageHeader(std::string_view bytes) {
  RecordReader in(bytes.substr(0, kJamMessageHeaderSize));
  JamMessageHeader header;
  in.BytesAt(kSignature, header.signature);
  header.revision = in.U16At(kRevision);
  header.reservedWord = in.U16At(kReservedWord);
  header.subfieldLen = in.U32At(kSubfieldLen);
  header.timesRead = in.U32At(kTimesRead);
  header.msgIdCrc = in.U32At(kMsgIdCrc);
  header.replyCrc = in.U32At(kReplyCrc);
  header.replyTo = in.U32At(kReplyTo);
  header.reply1st = in.U32At(kReply1st);
  header.replyNext = in.U32At(kReplyNext);
  header.dateWritten = in.U32At(kDateWritten);
  header.dateReceived = in.U32At(kDateReceived);
  header.dateProcessed = in.U32At(kDateProcessed);
  header.messageNumber = in.U32At(kMessageNumber);
  header.attribute = in.U32At(kAttribute);
  header.attribute2 = in.U32At(kAttribute2);
  header.txtOffset = in.U32At(kTxtOffset);
  header.txtLen = in.U32At(kTxtLen);
  header.passwordCrc = in.U32At(kPasswordCrc);
  header.cost = in.U32At(kCost);
  return header;
}

JamMessageHeaderBytes EncodeJamMessageHeader(const JamMessageHeader& header) {
  JamMessageHeaderBytes bytes{};
  RecordWriter out(bytes);
  out.BytesAt(kSignature, header.signature);
  out.U16At(kRevision, header.revision);
  out.U16At(kReservedWord, header.reservedWord);
  out.U32At(kSubfieldLen, header.subfieldLen);
  out.U32At(kTimesRead, header.timesRead);
  out.U32At(kMsgIdCrc, header.msgIdCrc);
  out.U32At(kReplyCrc, header.replyCrc);
  out.U32At(kReplyTo, header.replyTo);
  out.U32At(kReply1st, header.reply1st);
  out.U32At(kReplyNext, header.replyNext);
  out.U32At(kDateWritten, header.dateWritten);
  out.U32At(kDateReceived, header.dateReceived);
  out.U32At(kDateProcessed, header.dateProcessed);
  out.U32At(kMessageNumber, header.messageNumber);
  out.U32At(kAttribute, header.attribute);
  out.U32At(kAttribute2, header.attribute2);
  out.U32At(kTxtOffset, header.txtOffset);
  out.U32At(kTxtLen, header.txtLen);
  out.U32At(kPasswordCrc, header.passwordCrc);
  out.U32At(kCost, header.cost);
  return bytes;
}

JamIndexRecord DecodeJamIndexRecord(std::string_view bytes) {
  RecordReader in(bytes.substr(0, kJamIndexRecordSize));
  return {.userCrc = in.U32At(kIndexUserCrc), .hdrOffset = in.U32At(kIndexHdrOffset)};
}

JamIndexRecordBytes EncodeJamIndexRecord(const JamIndexRecord& record) {
  JamIndexRecordBytes bytes{};
  RecordWriter out(bytes);
  out.U32At(kIndexUserCrc, record.userCrc);
  out.U32At(kIndexHdrOffset, record.hdrOffset);
  return bytes;
}

JamLastReadRecord DecodeJamLastReadRecord(std::string_view bytes) {
  RecordReader in(bytes.substr(0, kJamLastReadRecordSize));
  return {.userCrc = in.U32At(kLastReadUserCrc),
          .userId = in.U32At(kLastReadUserId),
          .lastReadMsg = in.U32At(kLastReadLastReadMsg),
          .highReadMsg = in.U32At(kLastReadHighReadMsg)};
}

JamLastReadRecordBytes EncodeJamLastReadRecord(const JamLastReadRecord& record) {
  JamLastReadRecordBytes bytes{};
  RecordWriter out(bytes);
  out.U32At(kLastReadUserCrc, record.userCrc);
  out.U32At(kLastReadUserId, record.userId);
  out.U32At(kLastReadLastReadMsg, record.lastReadMsg);
  out.U32At(kLastReadHighReadMsg, record.highReadMsg);
  return bytes;
}

}  // namespace quorvex
