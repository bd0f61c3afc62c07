/*
 * Turns the fixed JAM records into structs and back. Each record has one list pairing offsets with
 * members, and a reader or a writer is run over that same list, so decoding and encoding cannot
 * disagree about the layout. The message header's list also takes in the shorter layout list,
 * which is used alone to patch a stored header.
 */
#include "msgbase/jam/jam_records.h"

#include "fido/record_codec.h"

namespace quorvex {

namespace {

// Each record's fields at their offsets, for decoding and encoding alike.

constexpr auto kBaseHeaderFields = [](auto& io, auto& header) {
  io.Field(0, header.signature);
  io.Field(4, header.dateCreated);
  io.Field(8, header.modCounter);
  io.Field(12, header.activeMsgs);
  io.Field(16, header.passwordCrc);
  io.Field(20, header.baseMsgNum);
  // 24 + 1000 = 1024, so this field fills the record to its end and a decoded header can be
  // written back in full.
  io.Field(24, header.reserved);
};

// The layout list supplies offsets 8, 52, 60 and 64, the gaps between the fields below; together
// they cover all 76 bytes.
constexpr auto kMessageHeaderFields = [](auto& io, auto& header) {
  kJamMessageLayoutFields(io, header);
  io.Field(0, header.signature);
  io.Field(4, header.revision);
  io.Field(6, header.reservedWord);
  io.Field(12, header.timesRead);
  io.Field(16, header.msgIdCrc);
  io.Field(20, header.replyCrc);
  io.Field(24, header.replyTo);
  io.Field(28, header.reply1st);
  io.Field(32, header.replyNext);
  io.Field(36, header.dateWritten);
  io.Field(40, header.dateReceived);
  io.Field(44, header.dateProcessed);
  io.Field(48, header.messageNumber);
  io.Field(56, header.attribute2);
  io.Field(68, header.passwordCrc);
  io.Field(72, header.cost);
};

constexpr auto kLastReadFields = [](auto& io, auto& record) {
  io.Field(0, record.userCrc);
  io.Field(4, record.userId);
  io.Field(8, record.lastReadMsg);
  io.Field(12, record.highReadMsg);
};

// Fields past the bytes given read as zeros.
template <std::size_t Size, typename Record, typename FieldList>
Record Decoded(std::string_view bytes, FieldList fields) {
  Record record;
  DecodeRecord<Size>(bytes, record, fields);
  return record;
}

}  // namespace

JamBaseHeader DecodeJamBaseHeader(std::string_view bytes) {
  return Decoded<kJamBaseHeaderSize, JamBaseHeader>(bytes, kBaseHeaderFields);
}

JamBaseHeaderBytes EncodeJamBaseHeader(const JamBaseHeader& header) {
  return EncodeRecord<kJamBaseHeaderSize>(header, kBaseHeaderFields);
}

JamMessageHeader DecodeJamMessageHeader(std::string_view bytes) {
  return Decoded<kJamMessageHeaderSize, JamMessageHeader>(bytes, kMessageHeaderFields);
}

void EncodeJamMessageLayout(const JamMessageHeader& header, JamMessageHeaderBytes& bytes) {
  // The writer works on the caller's array instead of a fresh one. WriteSubject relies on this: it
  // passes a copy of the stored header and changes only its subfield length.
  RecordWriter out(bytes);
  kJamMessageLayoutFields(out, header);
}

JamMessageHeaderBytes EncodeJamMessageHeader(const JamMessageHeader& header) {
  return EncodeRecord<kJamMessageHeaderSize>(header, kMessageHeaderFields);
}

JamIndexRecordBytes EncodeJamIndexRecord(const JamIndexRecord& record) {
  return EncodeRecord<kJamIndexRecordSize>(record, kJamIndexFields);
}

// The input may be longer than a record: the lastread scan passes the whole rest of the file.
JamLastReadRecord DecodeJamLastReadRecord(std::string_view bytes) {
  return Decoded<kJamLastReadRecordSize, JamLastReadRecord>(bytes, kLastReadFields);
}

JamLastReadRecordBytes EncodeJamLastReadRecord(const JamLastReadRecord& record) {
  return EncodeRecord<kJamLastReadRecordSize>(record, kLastReadFields);
}

}  // namespace quorvex
