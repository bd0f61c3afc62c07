#include "msgbase/jam/jam_records.h"

#include "fido/record_codec.h"

namespace quorvex {

namespace {

// A 32-bit field of a record: its offset, and where it lives in memory.
template <typename Record>
struct Field32 {
  std::size_t offset;
  std::uint32_t Record::*member;
};

constexpr std::size_t kSignatureOffset = 0;

constexpr Field32<JamBaseHeader> kBaseHeaderFields[] = {
    {4, &JamBaseHeader::dateCreated}, {8, &JamBaseHeader::modCounter},   {12, &JamBaseHeader::activeMsgs},
    {16, &JamBaseHeader::passwordCrc}, {20, &JamBaseHeader::baseMsgNum},
};
constexpr std::size_t kBaseReserved = 24;

constexpr std::size_t kRevision = 4;
constexpr std::size_t kReservedWord = 6;
constexpr Field32<JamMessageHeader> kMessageHeaderFields[] = {
    {8, &JamMessageHeader::subfieldLen},    {12, &JamMessageHeader::timesRead},
    {16, &JamMessageHeader::msgIdCrc},      {20, &JamMessageHeader::replyCrc},
    {24, &JamMessageHeader::replyTo},       {28, &JamMessageHeader::reply1st},
    {32, &JamMessageHeader::replyNext},     {36, &JamMessageHeader::dateWritten},
    {40, &JamMessageHeader::dateReceived},  {44, &JamMessageHeader::dateProcessed},
    {48, &JamMessageHeader::messageNumber}, {52, &JamMessageHeader::attribute},
    {56, &JamMessageHeader::attribute2},    {60, &JamMessageHeader::txtOffset},
    {64, &JamMessageHeader::txtLen},        {68, &JamMessageHeader::passwordCrc},
    {72, &JamMessageHeader::cost},
};

constexpr Field32<JamIndexRecord> kIndexFields[] = {
    {0, &JamIndexRecord::userCrc},
    {4, &JamIndexRecord::hdrOffset},
};

constexpr Field32<JamLastReadRecord> kLastReadFields[] = {
    {0, &JamLastReadRecord::userCrc},
    {4, &JamLastReadRecord::userId},
    {8, &JamLastReadRecord::lastReadMsg},
    {12, &JamLastReadRecord::highReadMsg},
};

template <typename Record, std::size_t N>
void DecodeFields(RecordReader& in, const Field32<Record> (&fields)[N], Record& record) {
  for (const Field32<Record>& field : fields) record.*field.member = in.U32At(field.offset);
}

template <typename Record, std::size_t N>
void EncodeFields(RecordWriter& out, const Field32<Record> (&fields)[N], const Record& record) {
  for (const Field32<Record>& field : fields) out.U32At(field.offset, record.*field.member);
}

// A record of nothing but 32-bit fields.
template <typename Record, std::size_t Size, std::size_t N>
Record DecodePlain(std::string_view bytes, const Field32<Record> (&fields)[N]) {
  RecordReader in(bytes.substr(0, Size));
  Record record;
  DecodeFields(in, fields, record);
  return record;
}

template <typename Record, std::size_t Size, std::size_t N>
std::array<unsigned char, Size> EncodePlain(const Record& record, const Field32<Record> (&fields)[N]) {
  std::array<unsigned char, Size> bytes{};
  RecordWriter out(bytes);
  EncodeFields(out, fields, record);
  return bytes;
}

}  // namespace

JamBaseHeader DecodeJamBaseHeader(std::string_view bytes) {
  RecordReader in(bytes.substr(0, kJamBaseHeaderSize));
  JamBaseHeader header;
  in.BytesAt(kSignatureOffset, header.signature);
  DecodeFields(in, kBaseHeaderFields, header);
  in.BytesAt(kBaseReserved, header.reserved);
  return header;
}

JamBaseHeaderBytes EncodeJamBaseHeader(const JamBaseHeader& header) {
  JamBaseHeaderBytes bytes{};
  RecordWriter out(bytes);
  out.BytesAt(kSignatureOffset, header.signature);
  EncodeFields(out, kBaseHeaderFields, header);
  out.BytesAt(kBaseReserved, header.reserved);
  return bytes;
}

JamMessageHeader DecodeJamMessageHeader(std::string_view bytes) {
  RecordReader in(bytes.substr(0, kJamMessageHeaderSize));
  JamMessageHeader header;
  in.BytesAt(kSignatureOffset, header.signature);
  header.revision = in.U16At(kRevision);
  header.reservedWord = in.U16At(kReservedWord);
  DecodeFields(in, kMessageHeaderFields, header);
  return header;
}

JamMessageHeaderBytes EncodeJamMessageHeader(const JamMessageHeader& header) {
  JamMessageHeaderBytes bytes{};
  RecordWriter out(bytes);
  out.BytesAt(kSignatureOffset, header.signature);
  out.U16At(kRevision, header.revision);
  out.U16At(kReservedWord, header.reservedWord);
  EncodeFields(out, kMessageHeaderFields, header);
  return bytes;
}

JamIndexRecord DecodeJamIndexRecord(std::string_view bytes) {
  return DecodePlain<JamIndexRecord, kJamIndexRecordSize>(bytes, kIndexFields);
}

JamIndexRecordBytes EncodeJamIndexRecord(const JamIndexRecord& record) {
  return EncodePlain<JamIndexRecord, kJamIndexRecordSize>(record, kIndexFields);
}

JamLastReadRecord DecodeJamLastReadRecord(std::string_view bytes) {
  return DecodePlain<JamLastReadRecord, kJamLastReadRecordSize>(bytes, kLastReadFields);
}

JamLastReadRecordBytes EncodeJamLastReadRecord(const JamLastReadRecord& record) {
  return EncodePlain<JamLastReadRecord, kJamLastReadRecordSize>(record, kLastReadFields);
}

}  // namespace quorvex
