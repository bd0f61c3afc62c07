/*
 * Encodes and decodes fixed-size records by running one field list both ways: each list is a
 * generic lambda that hands fields with their offsets to io, which reads or writes them. A changed
 * offset therefore changes both directions at once. The frame and index lists come from the
 * header, while the message list calls the smaller lists for names, addresses and dates. Dates
 * take one more step, between the two stored words and a TimeStamp.
 */
#include "msgbase/squish/squish_records.h"

#include "fido/record_codec.h"

namespace quorvex {

namespace {

// Each record's fields at their offsets, for decoding and encoding alike.

constexpr auto kBaseHeaderFields = [](auto& io, auto& header) {
  io.Field(0, header.len);
  io.Field(2, header.rsvd1);
  io.Field(4, header.num_msg);
  io.Field(8, header.high_msg);
  io.Field(12, header.skip_msg);
  io.Field(16, header.high_water);
  io.Field(20, header.uid);
  io.Field(24, header.base);
  io.Field(104, header.begin_frame);
  io.Field(108, header.last_frame);
  io.Field(112, header.free_frame);
  io.Field(116, header.last_free_frame);
  io.Field(120, header.end_frame);
  io.Field(124, header.max_msg);
  io.Field(128, header.keep_days);
  io.Field(130, header.sz_sqhdr);
  // These 124 bytes run from 132 to 256, so the list ends exactly at kSquishBaseHeaderSize.
  io.Field(132, header.rsvd2);
};

constexpr auto kAddressFields = [](auto& io, std::size_t offset, auto& address) {
  io.Field(offset, address.zone);
  io.Field(offset + 2, address.net);
  io.Field(offset + 4, address.node);
  io.Field(offset + 6, address.point);
};

// The date word, then the time word.
constexpr auto kDateFields = [](auto& io, std::size_t offset, auto& date) {
  io.Field(offset, date.date);
  io.Field(offset + 2, date.time);
};

constexpr auto kMessageNameFields = [](auto& io, auto& header) {
  io.Field(kSquishFromOffset, header.from);
  io.Field(kSquishToOffset, header.to);
  io.Field(kSquishSubjectOffset, header.subj);
};

// The pieces adjoin without gaps: an address takes 8 bytes and a date 4, so 148, 156, 164, 168 and
// 172 follow on, and ftsc_date ends at 218 + 20 = 238, the record size.
constexpr auto kMessageHeaderFields = [](auto& io, auto& header) {
  io.Field(0, header.attr);
  kMessageNameFields(io, header);
  kAddressFields(io, 148, header.orig);
  kAddressFields(io, 156, header.dest);
  kDateFields(io, 164, header.date_written);
  kDateFields(io, 168, header.date_arrived);
  io.Field(172, header.utc_ofs);
  io.Field(174, header.replyto);
  io.Field(178, header.replies);
  io.Field(214, header.umsgid);
  io.Field(218, header.ftsc_date);
};

}  // namespace

bool DecodeSquishBaseHeader(std::string_view bytes, SquishBaseHeader& header) {
  return DecodeRecord<kSquishBaseHeaderSize>(bytes, header, kBaseHeaderFields);
}

SquishBaseHeaderBytes EncodeSquishBaseHeader(const SquishBaseHeader& header) {
  return EncodeRecord<kSquishBaseHeaderSize>(header, kBaseHeaderFields);
}

SquishFrameHeaderBytes EncodeSquishFrameHeader(const SquishFrameHeader& frame) {
  return EncodeRecord<kSquishFrameHeaderSize>(frame, kSquishFrameHeaderFields);
}

bool DecodeSquishMessageHeader(std::string_view bytes, SquishMessageHeader& header) {
  return DecodeRecord<kSquishMessageHeaderSize>(bytes, header, kMessageHeaderFields);
}

// Needs the full 238 bytes although the list visits only the three texts, so a caller must not
// take the other fields as decoded.
bool DecodeSquishMessageNames(std::string_view bytes, SquishMessageHeader& header) {
  return DecodeRecord<kSquishMessageHeaderSize>(bytes, header, kMessageNameFields);
}

SquishMessageHeaderBytes EncodeSquishMessageHeader(const SquishMessageHeader& header) {
  return EncodeRecord<kSquishMessageHeaderSize>(header, kMessageHeaderFields);
}

SquishIndexRecordBytes EncodeSquishIndexRecord(const SquishIndexRecord& record) {
  return EncodeRecord<kSquishIndexRecordSize>(record, kSquishIndexRecordFields);
}

// The packed form keeps the date in its high word.
void UnpackSquishDate(const SquishDate& stored, TimeStamp& ts) {
  // The shift binds before the OR: date 0x5A21 and time 0x6000 give 0x5A216000.
  UnpackDosDateTime(static_cast<PackedDateTime>(stored.date) << 16 | stored.time, ts);
}

SquishDate PackSquishDate(const TimeStamp& ts) {
  const PackedDateTime packed = PackDosDateTime(ts);
  return SquishDate{static_cast<std::uint16_t>(packed >> 16), static_cast<std::uint16_t>(packed & 0xFFFF)};
}

}  // namespace quorvex
