#pragma once
// The format-independent message attributes and their translation into the
// header bits of each storage format. Each value names one attribute; any
// other value, a combination included, is refused by every format.

#include <cstdint>

#include "fido/profile.h"

namespace quorvex {

enum class MessageAttribute : std::uint16_t {
  Private = 0x0001,
  Crash = 0x0002,
  Received = 0x0004,
  Sent = 0x0008,
  FileAttached = 0x0010,
  InTransit = 0x0020,
  Orphan = 0x0040,
  KillSent = 0x0080,
  Local = 0x0100,
  HoldForPickup = 0x0200,
  FileRequest = 0x0400,
  ReturnReceiptRequest = 0x0800,
  IsReturnReceipt = 0x1000,
  AuditRequest = 0x2000,
  FileUpdateRequest = 0x4000,
  Scanned = 0x8000,
};

enum class AttributeFormat { FidoMsg, Squish, Jam };

// The header bit of the attribute in the format, or 0 when the format (as
// the profile builds it) cannot hold it.
std::uint32_t TranslateAttribute(MessageAttribute attribute, AttributeFormat format, const Profile& profile);

// A refused attribute (bits 0) tests false and sets nothing.
inline bool TestAttributeBits(std::uint32_t word, std::uint32_t bits) {
  return bits != 0 && (word & bits) == bits;
}
inline std::uint32_t SetAttributeBits(std::uint32_t word, std::uint32_t bits, bool on) {
  return on ? (word | bits) : (word & ~bits);
}

}  // namespace quorvex
