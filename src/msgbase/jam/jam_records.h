#pragma once
// The fixed records of a JAM area, field by field: the 1024-byte base header
// at the start of the header file, the 76 fixed bytes of a message header,
// the 8-byte index record and the 16-byte lastread record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fido/record_codec.h"

namespace quorvex {

inline constexpr std::size_t kJamBaseHeaderSize = 1024;
inline constexpr std::size_t kJamMessageHeaderSize = 76;
inline constexpr std::size_t kJamIndexRecordSize = 8;
inline constexpr std::size_t kJamLastReadRecordSize = 16;

// A deleted index record, and a CRC or password that is not there.
inline constexpr std::uint32_t kJamNone = 0xFFFFFFFF;
inline constexpr std::array<unsigned char, 4> kJamSignature = {'J', 'A', 'M', 0};

struct JamBaseHeader {
  std::array<unsigned char, 4> signature{};
  std::uint32_t dateCreated = 0;
  std::uint32_t modCounter = 0;
  std::uint32_t activeMsgs = 0;
  std::uint32_t passwordCrc = 0;
  std::uint32_t baseMsgNum = 0;
  // Kept as read.
  std::array<unsigned char, 1000> reserved{};
};

struct JamMessageHeader {
  std::array<unsigned char, 4> signature{};
  std::uint16_t revision = 0;
  std::uint16_t reservedWord = 0;
  std::uint32_t subfieldLen = 0;
  std::uint32_t timesRead = 0;
  std::uint32_t msgIdCrc = 0;
  std::uint32_t replyCrc = 0;
  std::uint32_t replyTo = 0;
  std::uint32_t reply1st = 0;
  std::uint32_t replyNext = 0;
  std::uint32_t dateWritten = 0;
  std::uint32_t dateReceived = 0;
  std::uint32_t dateProcessed = 0;
  std::uint32_t messageNumber = 0;
  std::uint32_t attribute = 0;
  std::uint32_t attribute2 = 0;
  std::uint32_t txtOffset = 0;
  std::uint32_t txtLen = 0;
  std::uint32_t passwordCrc = 0;
  std::uint32_t cost = 0;
};

struct JamIndexRecord {
  std::uint32_t userCrc = kJamNone;
  std::uint32_t hdrOffset = kJamNone;
  bool IsDeleted() const { return hdrOffset == kJamNone; }
};

struct JamLastReadRecord {
  std::uint32_t userCrc = 0;
  std::uint32_t userId = 0;
  std::uint32_t lastReadMsg = 0;
  std::uint32_t highReadMsg = 0;
};

using JamBaseHeaderBytes = std::array<unsigned char, kJamBaseHeaderSize>;
using JamMessageHeaderBytes = std::array<unsigned char, kJamMessageHeaderSize>;
using JamIndexRecordBytes = std::array<unsigned char, kJamIndexRecordSize>;
using JamLastReadRecordBytes = std::array<unsigned char, kJamLastReadRecordSize>;

// The fields that a walk decodes for every message, at their offsets; the
// other records' lists are with their coders.
inline constexpr auto kJamMessageLayoutFields = [](auto& io, auto& header) {
  io.Field(8, header.subfieldLen);
  io.Field(52, header.attribute);
  io.Field(60, header.txtOffset);
  io.Field(64, header.txtLen);
};

inline constexpr auto kJamIndexFields = [](auto& io, auto& record) {
  io.Field(0, record.userCrc);
  io.Field(4, record.hdrOffset);
};

// Each decoder reads the first bytes of its input; fields beyond the input
// read as zeros.
JamBaseHeader DecodeJamBaseHeader(std::string_view bytes);
JamBaseHeaderBytes EncodeJamBaseHeader(const JamBaseHeader& header);
JamMessageHeader DecodeJamMessageHeader(std::string_view bytes);
// Only SubfieldLen, Attribute, TxtOffset and TxtLen: where the parts of the
// message lie, and what decides which subfield is its subject. The other
// fields of the header stay as they were.
inline void DecodeJamMessageLayout(std::string_view bytes, JamMessageHeader& header) {
  DecodeRecord<kJamMessageHeaderSize>(bytes, header, kJamMessageLayoutFields);
}
// Writes only those four fields over the bytes; every other byte stays.
void EncodeJamMessageLayout(const JamMessageHeader& header, JamMessageHeaderBytes& bytes);
JamMessageHeaderBytes EncodeJamMessageHeader(const JamMessageHeader& header);
inline JamIndexRecord DecodeJamIndexRecord(std::string_view bytes) {
  JamIndexRecord record;
  DecodeRecord<kJamIndexRecordSize>(bytes, record, kJamIndexFields);
  return record;
}
JamIndexRecordBytes EncodeJamIndexRecord(const JamIndexRecord& record);
JamLastReadRecord DecodeJamLastReadRecord(std::string_view bytes);
JamLastReadRecordBytes EncodeJamLastReadRecord(const JamLastReadRecord& record);

}  // namespace quorvex
