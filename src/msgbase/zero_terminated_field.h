#pragma once
// Fixed-size text fields of the message headers: zero-terminated when the
// text is shorter than the field.

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

// The text up to the first NUL, at most the field's width: the last byte is
// the terminator's place even when a damaged field has none.
template <std::size_t N>
ShortString FieldText(const std::array<char, N>& field) {
  return ShortString::OfField<N - 1>(field.data());
}

// The same text, viewed in the N bytes of the field.
template <std::size_t N>
std::string_view FieldView(const char* field) {
  const void* nul = std::memchr(field, 0, N - 1);
  return std::string_view(field, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : N - 1);
}
template <std::size_t N>
std::string_view FieldView(const std::array<char, N>& field) {
  return FieldView<N>(field.data());
}

// Stores at most N - 1 characters and a NUL; the bytes behind the NUL stay
// as they were, so a rewrite changes no more of the field than the text.
template <std::size_t N>
void SetFieldText(std::array<char, N>& field, std::string_view text) {
  const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
  if (length) std::memcpy(field.data(), text.data(), length);
  field[length] = 0;
}

}  // namespace quorvex
