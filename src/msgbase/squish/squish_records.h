#pragma once
// The four records of a Squish area, field by field: the base header at the
// start of the data file, the frame header in front of every frame, the
// message header that starts a message frame's room, and the index record.
// Every field keeps the name the format gives it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fido/address.h"
#include "fido/dates.h"
#include "fido/record_codec.h"

namespace quorvex {

inline constexpr std::uint32_t kSquishBaseHeaderSize = 256;
inline constexpr std::uint32_t kSquishFrameHeaderSize = 28;
inline constexpr std::uint32_t kSquishMessageHeaderSize = 238;
inline constexpr std::uint32_t kSquishIndexRecordSize = 12;
// Where from, to and subj lie in the message header.
inline constexpr std::uint32_t kSquishFromOffset = 4;
inline constexpr std::uint32_t kSquishToOffset = 40;
inline constexpr std::uint32_t kSquishSubjectOffset = 76;

inline constexpr std::uint32_t kSquishFrameId = 0xAFAE4453;
inline constexpr std::uint16_t kSquishMessageFrame = 0;
inline constexpr std::uint16_t kSquishFreeFrame = 1;
// A new message's attr: its umsgid is valid.
inline constexpr std::uint32_t kSquishUidValid = 0x00020000;

struct SquishBaseHeader {
  std::uint16_t len = 0;
  std::uint16_t rsvd1 = 0;
  std::uint32_t num_msg = 0;
  std::uint32_t high_msg = 0;
  std::uint32_t skip_msg = 0;
  std::uint32_t high_water = 0;
  std::uint32_t uid = 0;
  std::array<char, 80> base{};
  std::uint32_t begin_frame = 0;
  std::uint32_t last_frame = 0;
  std::uint32_t free_frame = 0;
  std::uint32_t last_free_frame = 0;
  std::uint32_t end_frame = 0;
  std::uint32_t max_msg = 0;
  std::uint16_t keep_days = 0;
  std::uint16_t sz_sqhdr = 0;
  std::array<unsigned char, 124> rsvd2{};
};

struct SquishFrameHeader {
  std::uint32_t id = 0;
  std::uint32_t next_frame = 0;
  std::uint32_t prev_frame = 0;
  std::uint32_t frame_length = 0;  // room behind the frame header
  std::uint32_t msg_length = 0;    // bytes of the room in use
  std::uint32_t clen = 0;          // control information, its NUL included
  std::uint16_t frame_type = 0;
  std::uint16_t rsvd = 0;
};

// A DOS date word followed by a DOS time word.
struct SquishDate {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
  friend bool operator==(const SquishDate&, const SquishDate&) = default;
};

struct SquishMessageHeader {
  std::uint32_t attr = 0;
  std::array<char, 36> from{};
  std::array<char, 36> to{};
  std::array<char, 72> subj{};
  FidoAddress orig;
  FidoAddress dest;
  SquishDate date_written;
  SquishDate date_arrived;
  std::int16_t utc_ofs = 0;
  std::uint32_t replyto = 0;
  std::array<std::uint32_t, 9> replies{};
  std::uint32_t umsgid = 0;
  std::array<char, 20> ftsc_date{};
};

struct SquishIndexRecord {
  std::uint32_t ofs = 0;
  std::uint32_t umsgid = 0;
  std::uint32_t hash = 0;
  friend bool operator==(const SquishIndexRecord&, const SquishIndexRecord&) = default;
};

using SquishBaseHeaderBytes = std::array<unsigned char, kSquishBaseHeaderSize>;
using SquishFrameHeaderBytes = std::array<unsigned char, kSquishFrameHeaderSize>;
using SquishMessageHeaderBytes = std::array<unsigned char, kSquishMessageHeaderSize>;
using SquishIndexRecordBytes = std::array<unsigned char, kSquishIndexRecordSize>;

// The records that a walk decodes for every message, field by field at
// their offsets; the other records' lists are with their coders.
inline constexpr auto kSquishFrameHeaderFields = [](auto& io, auto& frame) {
  io.Field(0, frame.id);
  io.Field(4, frame.next_frame);
  io.Field(8, frame.prev_frame);
  io.Field(12, frame.frame_length);
  io.Field(16, frame.msg_length);
  io.Field(20, frame.clen);
  io.Field(24, frame.frame_type);
  io.Field(26, frame.rsvd);
};

inline constexpr auto kSquishIndexRecordFields = [](auto& io, auto& record) {
  io.Field(0, record.ofs);
  io.Field(4, record.umsgid);
  io.Field(8, record.hash);
};

// Each decoder answers false when the bytes are too few for the record.
bool DecodeSquishBaseHeader(std::string_view bytes, SquishBaseHeader& header);
SquishBaseHeaderBytes EncodeSquishBaseHeader(const SquishBaseHeader& header);
inline bool DecodeSquishFrameHeader(std::string_view bytes, SquishFrameHeader& frame) {
  return DecodeRecord<kSquishFrameHeaderSize>(bytes, frame, kSquishFrameHeaderFields);
}
SquishFrameHeaderBytes EncodeSquishFrameHeader(const SquishFrameHeader& frame);
bool DecodeSquishMessageHeader(std::string_view bytes, SquishMessageHeader& header);
// Only from, to and subj: all that a message is judged by.
bool DecodeSquishMessageNames(std::string_view bytes, SquishMessageHeader& header);
SquishMessageHeaderBytes EncodeSquishMessageHeader(const SquishMessageHeader& header);
inline bool DecodeSquishIndexRecord(std::string_view bytes, SquishIndexRecord& record) {
  return DecodeRecord<kSquishIndexRecordSize>(bytes, record, kSquishIndexRecordFields);
}
SquishIndexRecordBytes EncodeSquishIndexRecord(const SquishIndexRecord& record);

// The stored date and the split record; the hundredths of ts are kept.
void UnpackSquishDate(const SquishDate& stored, TimeStamp& ts);
SquishDate PackSquishDate(const TimeStamp& ts);

}  // namespace quorvex
