/*
 * Builds a report's fingerprint from three header fields and a CRC over its whole text.
 */
#include "scan/report_fingerprint.h"

#include "fido/crc32.h"
#include "msgbase/message_base.h"

namespace quorvex {

namespace {

std::uint32_t TextCrc(MessageBase& base) {
  std::uint32_t crc = 0xFFFFFFFFu;
  unsigned char block[4096];
  base.SetTextPos(0);
  // A negative result ends the loop like the end of the text does.
  for (std::int32_t got; (got = base.ReadText(block, sizeof block)) > 0;) {
    for (std::int32_t i = 0; i < got; ++i) crc = Crc32Update(crc, block[i]);
  }
  return ~crc;
}

}  // namespace

ReportFingerprint FingerprintOf(MessageBase& base) {
  return ReportFingerprint{base.GetFrom(), base.GetTo(), base.GetSubject(), TextCrc(base)};
}

}  // namespace quorvex
