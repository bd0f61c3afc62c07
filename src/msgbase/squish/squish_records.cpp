#include "msgbase/squish/squish_records.h"

#include "fido/record_codec.h"

namespace quorvex {

namespace {

// Base header.
constexpr std::size_t kLen = 0;
constexpr std::size_t kRsvd1 = 2;
constexpr std::size_t kNumMsg = 4;
constexpr std::size_t kHighMsg = 8;
constexpr std::size_t kSkipMsg = 12;
constexpr std::size_t kHighWater = 16;
constexpr std::size_t kUid = 20;
constexpr std::size_t kBase = 24;
constexpr std::size_t kBeginFrame = 104;
constexpr std::size_t kLastFrame = 108;
constexpr std::size_t kFreeFrame = 112;
constexpr std::size_t kLastFreeFrame = 116;
constexpr std::size_t kEndFrame = 120;
constexpr std::size_t kMaxMsg = 124;
constexpr std::size_t kKeepDays = 128;
constexpr std::size_t kSzSqhdr = 130;
constexpr std::size_t kRsvd2 = 132;

// Frame header.
constexpr std::size_t kId = 0;
constexpr std::size_t kNextFrame = 4;
constexpr std::size_t kPrevFrame = 8;
constexpr std::size_t kFrameLength = 12;
constexpr std::size_t kMsgLength = 16;
constexpr std::size_t kClen = 20;
constexpr std::size_t kFrameType = 24;
constexpr std::size_t kRsvd = 26;

// Message header.
constexpr std::size_t kAttr = 0;
constexpr std::size_t kFrom = 4;
constexpr std::size_t kTo = 40;
constexpr std::size_t kSubj = 76;
constexpr std::size_t kOrig = 148;
constexpr std::size_t kDest = 156;
constexpr std::size_t kDateWritten = 164;
constexpr std::size_t kDateArrived = 168;
constexpr std::size_t kUtcOfs = 172;
constexpr std::size_t kReplyTo = 174;
constexpr std::size_t kReplies = 178;
constexpr std::size_t kUmsgid = 214;
constexpr std::size_t kFtscDate = 218;

// Index record.
constexpr std::size_t kOfs = 0;
constexpr std::size_t kIndexUmsgid = 4;
constexpr std::size_t kHash = 8;

FidoAddress AddressAt(RecordReader& in, std::size_t offset) {
  return FidoAddress{in.I16At(offset), in.I16At(offset + 2), in.I16At(offset + 4), in.I16At(offset + 6)};
}

void PutAddressAt(RecordWriter& out, std::size_t offset, const FidoAddress& address) {
  out.I16At(offset, address.zone);
  out.I16At(offset + 2, address.net);
  out.I16At(offset + 4, address.node);
  out.I16At(offset + 6, address.point);
}

SquishDate DateAt(RecordReader& in, std::size_t offset) { return SquishDate{in.U16At(offset), in.U16At(offset + 2)}; }

void PutDateAt(RecordWriter& out, std::size_t offset, const SquishDate& date) {
  out.U16At(offset, date.date);
  out.U16At(offset + 2, date.time);
}

}  // namespace

bool DecodeSquishBaseHeader(std::string_view bytes, SquishBaseHeader& header) {
  RecordReader in(bytes.substr(0, kSquishBaseHeaderSize));
  header.len = in.U16At(kLen);
  header.rsvd1 = in.U16At(kRsvd1);
  header.num_msg = in.U32At(kNumMsg);
  header.high_msg = in.U32At(kHighMsg);
  header.skip_msg = in.U32At(kSkipMsg);
  header.high_water = in.U32At(kHighWater);
  header.uid = in.U32At(kUid);
  in.BytesAt(kBase, header.base);
  header.begin_frame = in.U32At(kBeginFrame);
  header.last_frame = in.U32At(kLastFrame);
  header.free_frame = in.U32At(kFreeFrame);
  header.last_free_frame = in.U32At(kLastFreeFrame);
  header.end_frame = in.U32At(kEndFrame);
  header.max_msg = in.U32At(kMaxMsg);
  header.keep_days = in.U16At(kKeepDays);
  header.sz_sqhdr = in.U16At(kSzSqhdr);
  in.BytesAt(kRsvd2, header.rsvd2);
  return in.Ok();
}

SquishBaseHeaderBytes EncodeSquishBaseHeader(const SquishBaseHeader& header) {
  SquishBaseHeaderBytes bytes{};
  RecordWriter out(bytes);
  out.U16At(kLen, header.len);
  out.U16At(kRsvd1, header.rsvd1);
  out.U32At(kNumMsg, header.num_msg);
  out.U32At(kHighMsg, header.high_msg);
  out.U32At(kSkipMsg, header.skip_msg);
  out.U32At(kHighWater, header.high_water);
  out.U32At(kUid, header.uid);
  out.BytesAt(kBase, header.base);
  out.U32At(kBeginFrame, header.begin_frame);
  out.U32At(kLastFrame, header.last_frame);
  out.U32At(kFreeFrame, header.free_frame);
  out.U32At(kLastFreeFrame, header.last_free_frame);
  out.U32At(kEndFrame, header.end_frame);
  out.U32At(kMaxMsg, header.max_msg);
  out.U16At(kKeepDays, header.keep_days);
  out.U16At(kSzSqhdr, header.sz_sqhdr);
  out.BytesAt(kRsvd2, header.rsvd2);
  return bytes;
}

bool DecodeSquishFrameHeader(std::string_view bytes, SquishFrameHeader& frame) {
  RecordReader in(bytes.substr(0, kSquishFrameHeaderSize));
  frame.id = in.U32At(kId);
  frame.next_frame = in.U32At(kNextFrame);
  frame.prev_frame = in.U32At(kPrevFrame);
  frame.frame_length = in.U32At(kFrameLength);
  frame.msg_length = in.U32At(kMsgLength);
  frame.clen = in.U32At(kClen);
  frame.frame_type = in.U16At(kFrameType);
  frame.rsvd = in.U16At(kRsvd);
  return in.Ok();
}

SquishFrameHeaderBytes EncodeSquishFrameHeader(const SquishFrameHeader& frame) {
  SquishFrameHeaderBytes bytes{};
  RecordWriter out(bytes);
  out.U32At(kId, frame.id);
  out.U32At(kNextFrame, frame.next_frame);
  out.U32At(kPrevFrame, frame.prev_frame);
  out.U32At(kFrameLength, frame.frame_length);
  out.U32At(kMsgLength, frame.msg_length);
  out.U32At(kClen, frame.clen);
  out.U16At(kFrameType, frame.frame_type);
  out.U16At(kRsvd, frame.rsvd);
  return bytes;
}

bool DecodeSquishMessageHeader(std::string_view bytes, SquishMessageHeader& header) {
  RecordReader in(bytes.substr(0, kSquishMessageHeaderSize));
  header.attr = in.U32At(kAttr);
  in.BytesAt(kFrom, header.from);
  in.BytesAt(kTo, header.to);
  in.BytesAt(kSubj, header.subj);
  header.orig = AddressAt(in, kOrig);
  header.dest = AddressAt(in, kDest);
  header.date_written = DateAt(in, kDateWritten);
  header.date_arrived = DateAt(in, kDateArrived);
  header.utc_ofs = in.I16At(kUtcOfs);
  header.replyto = in.U32At(kReplyTo);
  for (std::size_t i = 0; i < header.replies.size(); ++i) header.replies[i] = in.U32At(kReplies + 4 * i);
  header.umsgid = in.U32At(kUmsgid);
  in.BytesAt(kFtscDate, header.ftsc_date);
  return in.Ok();
}

SquishMessageHeaderBytes EncodeSquishMessageHeader(const SquishMessageHeader& header) {
  SquishMessageHeaderBytes bytes{};
  RecordWriter out(bytes);
  out.U32At(kAttr, header.attr);
  out.BytesAt(kFrom, header.from);
  out.BytesAt(kTo, header.to);
  out.BytesAt(kSubj, header.subj);
  PutAddressAt(out, kOrig, header.orig);
  PutAddressAt(out, kDest, header.dest);
  PutDateAt(out, kDateWritten, header.date_written);
  PutDateAt(out, kDateArrived, header.date_arrived);
  out.I16At(kUtcOfs, header.utc_ofs);
  out.U32At(kReplyTo, header.replyto);
  for (std::size_t i = 0; i < header.replies.size(); ++i) out.U32At(kReplies + 4 * i, header.replies[i]);
  out.U32At(kUmsgid, header.umsgid);
  out.BytesAt(kFtscDate, header.ftsc_date);
  return bytes;
}

bool DecodeSquishIndexRecord(std::string_view bytes, SquishIndexRecord& record) {
  RecordReader in(bytes.substr(0, kSquishIndexRecordSize));
  record.ofs = in.U32At(kOfs);
  record.umsgid = in.U32At(kIndexUmsgid);
  record.hash = in.U32At(kHash);
  return in.Ok();
}

SquishIndexRecordBytes EncodeSquishIndexRecord(const SquishIndexRecord& record) {
  SquishIndexRecordBytes bytes{};
  RecordWriter out(bytes);
  out.U32At(kOfs, record.ofs);
  out.U32At(kIndexUmsgid, record.umsgid);
  out.U32At(kHash, record.hash);
  return bytes;
}

// The packed form keeps the date in its high word.
void UnpackSquishDate(const SquishDate& stored, TimeStamp& ts) {
  UnpackDosDateTime(static_cast<PackedDateTime>(stored.date) << 16 | stored.time, ts);
}

SquishDate PackSquishDate(const TimeStamp& ts) {
  const PackedDateTime packed = PackDosDateTime(ts);
  return SquishDate{static_cast<std::uint16_t>(packed >> 16), static_cast<std::uint16_t>(packed & 0xFFFF)};
}

}  // namespace quorvex
