#pragma once
// The one coder of the on-disk records: little-endian integers, fixed text
// fields and raw bytes at stated offsets or from a cursor, independent of the
// host's byte order and of any struct padding.
//
// A RecordReader never reads past its span: a field that does not fit reads
// as zeros and leaves the reader failed, so a record is decoded field by field
// and checked once with Ok(). A RecordWriter likewise never writes past its
// record.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorvex {

class RecordReader {
 public:
  RecordReader(const void* data, std::size_t size) : data_(static_cast<const unsigned char*>(data)), size_(size) {}
  explicit RecordReader(std::string_view bytes) : RecordReader(bytes.data(), bytes.size()) {}
  template <std::size_t N>
  explicit RecordReader(const std::array<unsigned char, N>& bytes) : RecordReader(bytes.data(), N) {}

  // At an offset from the start of the span; the cursor stays.
  std::uint8_t U8At(std::size_t offset) { return static_cast<std::uint8_t>(Decode(offset, 1)); }
  std::uint16_t U16At(std::size_t offset) { return static_cast<std::uint16_t>(Decode(offset, 2)); }
  std::uint32_t U32At(std::size_t offset) { return static_cast<std::uint32_t>(Decode(offset, 4)); }
  std::int16_t I16At(std::size_t offset) { return static_cast<std::int16_t>(U16At(offset)); }
  std::int32_t I32At(std::size_t offset) { return static_cast<std::int32_t>(U32At(offset)); }
  // Copies count bytes; out is zero-filled when they do not fit.
  bool BytesAt(std::size_t offset, void* out, std::size_t count) {
    if (!Fits(offset, count)) {
      if (count) std::memset(out, 0, count);
      return false;
    }
    if (count) std::memcpy(out, data_ + offset, count);
    return true;
  }
  template <typename Byte, std::size_t N>
  bool BytesAt(std::size_t offset, std::array<Byte, N>& out) {
    static_assert(sizeof(Byte) == 1);
    return BytesAt(offset, out.data(), N);
  }
  // A field by the type it is held in; RecordWriter takes the same calls, so
  // one list of a record's fields decodes and encodes it.
  void Field(std::size_t offset, std::uint8_t& value) { value = U8At(offset); }
  void Field(std::size_t offset, std::uint16_t& value) { value = U16At(offset); }
  void Field(std::size_t offset, std::int16_t& value) { value = I16At(offset); }
  void Field(std::size_t offset, std::uint32_t& value) { value = U32At(offset); }
  void Field(std::size_t offset, std::int32_t& value) { value = I32At(offset); }
  // Bytes as they stand, wider elements one after the other.
  template <typename T, std::size_t N>
  void Field(std::size_t offset, std::array<T, N>& values) {
    if constexpr (sizeof(T) == 1) {
      BytesAt(offset, values.data(), N);
    } else {
      for (std::size_t i = 0; i < N; ++i) Field(offset + i * sizeof(T), values[i]);
    }
  }
  // A view of count bytes inside the span; empty when they do not fit.
  std::string_view ViewAt(std::size_t offset, std::size_t count) {
    if (!Fits(offset, count)) return {};
    return std::string_view(reinterpret_cast<const char*>(data_) + offset, count);
  }

  // From the cursor, which moves past what was read (also past a field that
  // did not fit, to the end).
  std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Take(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Take(4)); }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::string_view View(std::size_t count) {
    const std::string_view view = ViewAt(position_, count);
    Advance(count);
    return view;
  }

  std::size_t Position() const { return position_; }
  std::size_t Size() const { return size_; }
  std::size_t Remaining() const { return size_ - position_; }
  // True while no field has reached past the end of the span.
  bool Ok() const { return ok_; }

 private:
  // Inline: a header is decoded field by field, once per message of a walk.
  bool Fits(std::size_t offset, std::size_t count) {
    const bool fits = offset <= size_ && count <= size_ - offset;
    if (!fits) ok_ = false;
    return fits;
  }
  // Each byte by its place, whatever the host's order; compilers make one
  // load of it on a little-endian host.
  std::uint32_t Decode(std::size_t offset, std::size_t width) {
    if (!Fits(offset, width)) return 0;
    const unsigned char* p = data_ + offset;
    switch (width) {
      case 1: return p[0];
      case 2: return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
      default:
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    }
  }
  std::uint32_t Take(std::size_t width) {
    const std::uint32_t value = Decode(position_, width);
    Advance(width);
    return value;
  }
  void Advance(std::size_t count) { position_ = std::min(size_, position_ + std::min(count, size_)); }

  const unsigned char* data_;
  std::size_t size_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

class RecordWriter {
 public:
  RecordWriter(void* data, std::size_t size) : data_(static_cast<unsigned char*>(data)), size_(size) {}
  template <std::size_t N>
  explicit RecordWriter(std::array<unsigned char, N>& bytes) : RecordWriter(bytes.data(), N) {}

  void U8At(std::size_t offset, std::uint8_t value) { Encode(offset, value, 1); }
  void U16At(std::size_t offset, std::uint16_t value) { Encode(offset, value, 2); }
  void U32At(std::size_t offset, std::uint32_t value) { Encode(offset, value, 4); }
  // Signed numbers as their two's-complement pattern.
  void I16At(std::size_t offset, std::int16_t value) { U16At(offset, static_cast<std::uint16_t>(value)); }
  void I32At(std::size_t offset, std::int32_t value) { U32At(offset, static_cast<std::uint32_t>(value)); }
  void BytesAt(std::size_t offset, const void* bytes, std::size_t count);
  template <typename Byte, std::size_t N>
  void BytesAt(std::size_t offset, const std::array<Byte, N>& bytes) {
    static_assert(sizeof(Byte) == 1);
    BytesAt(offset, bytes.data(), N);
  }
  void Field(std::size_t offset, std::uint8_t value) { U8At(offset, value); }
  void Field(std::size_t offset, std::uint16_t value) { U16At(offset, value); }
  void Field(std::size_t offset, std::int16_t value) { I16At(offset, value); }
  void Field(std::size_t offset, std::uint32_t value) { U32At(offset, value); }
  void Field(std::size_t offset, std::int32_t value) { I32At(offset, value); }
  template <typename T, std::size_t N>
  void Field(std::size_t offset, const std::array<T, N>& values) {
    if constexpr (sizeof(T) == 1) {
      BytesAt(offset, values.data(), N);
    } else {
      for (std::size_t i = 0; i < N; ++i) Field(offset + i * sizeof(T), values[i]);
    }
  }
  // Text in a field of fieldSize bytes, padded with NULs; no terminator when
  // the text fills the field, cut when it is longer.
  void TextAt(std::size_t offset, std::string_view text, std::size_t fieldSize);

  void U8(std::uint8_t value) { Put(value, 1); }
  void U16(std::uint16_t value) { Put(value, 2); }
  void U32(std::uint32_t value) { Put(value, 4); }
  void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void Bytes(const void* bytes, std::size_t count);

  std::size_t Position() const { return position_; }
  // True while no field has reached past the end of the record.
  bool Ok() const { return ok_; }

 private:
  bool Fits(std::size_t offset, std::size_t count);
  void Encode(std::size_t offset, std::uint32_t value, std::size_t width);
  void Put(std::uint32_t value, std::size_t width);

  unsigned char* data_;
  std::size_t size_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

// The bytes of an encoded record, for a stream or a string.
template <std::size_t N>
std::string_view RecordView(const std::array<unsigned char, N>& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), N);
}

// A record decoded and encoded with one list of its fields: a callable that
// takes a RecordReader and the record, or a RecordWriter and the const record.
// Decoding answers whether every field fitted in the first Size bytes.
template <std::size_t Size, typename Record, typename FieldList>
bool DecodeRecord(std::string_view bytes, Record& record, FieldList fields) {
  const auto decode = [&](RecordReader in) {
    fields(in, record);
    return in.Ok();
  };
  // Bytes of a whole record are the rule: a reader of the record's own size
  // lets the compiler drop every field's check.
  return bytes.size() >= Size ? decode(RecordReader(bytes.data(), Size)) : decode(RecordReader(bytes));
}

template <std::size_t Size, typename Record, typename FieldList>
std::array<unsigned char, Size> EncodeRecord(const Record& record, FieldList fields) {
  std::array<unsigned char, Size> bytes{};
  RecordWriter out(bytes);
  fields(out, record);
  return bytes;
}

}  // namespace quorvex
