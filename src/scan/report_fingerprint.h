#pragma once
// What identifies a report between its reading and its mark: the sender,
// recipient and subject fields and a CRC-32 of the text. A message under the
// report's number that no longer matches is some other message (the area was
// renumbered meanwhile, or the report was marked already) and is not marked.

#include <cstdint>

#include "fido/short_string.h"

namespace quorvex {

class MessageBase;

struct ReportFingerprint {
  ShortString from, to, subject;
  std::uint32_t textCrc = 0;
  friend bool operator==(const ReportFingerprint&, const ReportFingerprint&) = default;
};

// Of the open message; the text position is left at its end.
ReportFingerprint FingerprintOf(MessageBase& base);

}  // namespace quorvex
