#pragma once
// FidoNet addresses: zone:net/node.point, four signed 16-bit numbers.

#include <cstdint>
#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

struct FidoAddress {
  std::int16_t zone = 0;
  std::int16_t net = 0;
  std::int16_t node = 0;
  std::int16_t point = 0;
  friend bool operator==(const FidoAddress&, const FidoAddress&) = default;
};

// Mask bits of MergeAddress.
enum AddressPart : int { kPartZone = 1, kPartNet = 2, kPartNode = 4, kPartPoint = 8 };

void ClearAddress(FidoAddress& address);
// Sets the parts that text gives (relative forms keep the rest); false only
// for an empty text, which changes nothing. A domain after "@" is dropped.
bool ParseAddress(std::string_view text, FidoAddress& address);
// Whether ParseAddress takes every character of the text: one of its forms,
// each part one whole number; a domain after "@" is allowed.
bool IsWholeAddress(std::string_view text);
ShortString FormatAddress(const FidoAddress& address);         // point only when not 0
ShortString FormatAddressFull(const FidoAddress& address);     // always with the point
ShortString FormatAddressNoPoint(const FidoAddress& address);  // never with the point
int CompareAddress(const FidoAddress& a, const FidoAddress& b);
void MergeAddress(int mask, const FidoAddress& source, FidoAddress& target);

}  // namespace quorvex
