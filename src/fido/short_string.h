#pragma once
// The 255-byte string of the system: every append, insert and copy is cut at
// 255 characters, so no caller can forget the limit. Bytes are CP866 (any
// byte value is kept); the buffer always carries a NUL after the last
// character for callers that need a C string.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace quorvex {

class ShortString {
 public:
  static constexpr std::size_t kMax = 255;

  ShortString() { buf_[0] = 0; }
  ShortString(std::string_view text) { Assign(text); }
  ShortString(const char* text) { Assign(text ? std::string_view(text) : std::string_view()); }
  ShortString(const char* data, std::size_t size) { Assign(std::string_view(data, size)); }
  ShortString(std::size_t count, char fill) {
    len_ = static_cast<unsigned char>(std::min(count, kMax));
    std::memset(buf_, fill, len_);
    buf_[len_] = 0;
  }
  explicit ShortString(const std::string& text) { Assign(text); }
  // The text of a fixed field of N bytes, up to its first NUL: the field is
  // copied in one block of its known size and measured afterwards.
  template <std::size_t N>
  static ShortString OfField(const char* field) {
    static_assert(N <= kMax);
    ShortString text;
    std::memcpy(text.buf_, field, N);
    const void* nul = std::memchr(text.buf_, 0, N);
    text.len_ = static_cast<unsigned char>(nul ? static_cast<const char*>(nul) - text.buf_ : N);
    text.buf_[text.len_] = 0;
    return text;
  }
  // Most texts are short: a copy moves the characters and their NUL in a
  // few blocks of fixed size, not the whole buffer.
  ShortString(const ShortString& other) { CopyFrom(other); }
  ShortString& operator=(const ShortString& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  std::size_t size() const { return len_; }
  std::size_t length() const { return len_; }
  bool empty() const { return len_ == 0; }
  const char* data() const { return buf_; }
  const char* c_str() const { return buf_; }
  std::string_view view() const { return std::string_view(buf_, len_); }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(buf_, len_); }

  // 0-based access; the byte value as unsigned.
  unsigned char at(std::size_t i) const { return static_cast<unsigned char>(buf_[i]); }
  char operator[](std::size_t i) const { return buf_[i]; }
  void Set(std::size_t i, char c) { buf_[i] = c; }
  char back() const { return len_ ? buf_[len_ - 1] : '\0'; }

  void Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), kMax);
    if (n) std::memmove(buf_, text.data(), n);
    len_ = static_cast<unsigned char>(n);
    buf_[n] = 0;
  }
  void clear() {
    len_ = 0;
    buf_[0] = 0;
  }

  ShortString& Append(std::string_view text) {
    std::size_t n = std::min(text.size(), kMax - len_);
    if (n) std::memmove(buf_ + len_, text.data(), n);
    len_ = static_cast<unsigned char>(len_ + n);
    buf_[len_] = 0;
    return *this;
  }
  ShortString& Append(char c) {
    if (len_ < kMax) {
      buf_[len_++] = c;
      buf_[len_] = 0;
    }
    return *this;
  }
  ShortString& operator+=(std::string_view text) { return Append(text); }
  ShortString& operator+=(const ShortString& text) { return Append(text.view()); }
  ShortString& operator+=(const char* text) { return Append(std::string_view(text)); }
  ShortString& operator+=(char c) { return Append(c); }

  // Inserts at a 0-based position (clamped to the end); the tail is cut at 255.
  void Insert(std::size_t pos, std::string_view text) {
    pos = std::min<std::size_t>(pos, len_);
    const std::size_t inserted = std::min(text.size(), kMax - pos);
    const std::size_t kept = std::min<std::size_t>(len_ - pos, kMax - pos - inserted);
    // text must not view into this string: the tail moves first.
    std::memmove(buf_ + pos + inserted, buf_ + pos, kept);
    if (inserted) std::memcpy(buf_ + pos, text.data(), inserted);
    len_ = static_cast<unsigned char>(pos + inserted + kept);
    buf_[len_] = 0;
  }
  // Erases up to count characters from a 0-based position.
  void Erase(std::size_t pos, std::size_t count) {
    if (pos >= len_) return;
    count = std::min<std::size_t>(count, len_ - pos);
    std::memmove(buf_ + pos, buf_ + pos + count, len_ - pos - count);
    len_ = static_cast<unsigned char>(len_ - count);
    buf_[len_] = 0;
  }
  void Truncate(std::size_t size) {
    if (size < len_) {
      len_ = static_cast<unsigned char>(size);
      buf_[len_] = 0;
    }
  }
  // 0-based substring, clamped to what is there.
  ShortString substr(std::size_t pos, std::size_t count = kMax) const {
    if (pos >= len_) return ShortString();
    return ShortString(view().substr(pos, count));
  }
  bool StartsWith(std::string_view prefix) const { return view().substr(0, prefix.size()) == prefix; }
  // 0-based position of the first occurrence, or npos.
  std::size_t find(std::string_view needle, std::size_t from = 0) const { return view().find(needle, from); }
  std::size_t find(char c, std::size_t from = 0) const { return view().find(c, from); }
  static constexpr std::size_t npos = std::string_view::npos;

  friend bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
  friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const ShortString& a, const char* b) { return a.view() == std::string_view(b); }
  // Unsigned byte order, a proper prefix first.
  friend bool operator<(const ShortString& a, const ShortString& b) { return a.view() < b.view(); }

 private:
  static constexpr std::size_t kCopyBlock = 32;
  static_assert((kMax + 1) % kCopyBlock == 0);
  void CopyFrom(const ShortString& other) {
    len_ = other.len_;
    for (std::size_t at = 0; at <= len_; at += kCopyBlock) std::memcpy(buf_ + at, other.buf_ + at, kCopyBlock);
  }

  unsigned char len_ = 0;
  char buf_[kMax + 1];
};

inline ShortString operator+(ShortString a, std::string_view b) { return a.Append(b); }
inline ShortString operator+(ShortString a, const ShortString& b) { return a.Append(b.view()); }
inline ShortString operator+(ShortString a, const char* b) { return a.Append(std::string_view(b)); }
inline ShortString operator+(ShortString a, char b) { return a.Append(b); }
inline ShortString operator+(const char* a, const ShortString& b) { return ShortString(a).Append(b.view()); }

}  // namespace quorvex
