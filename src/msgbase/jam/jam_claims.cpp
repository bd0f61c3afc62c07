/*
 * Walks the index once, notes the regions that live records point at beyond the current ends of
 * the header and text files, and lets an append position step over them. FindClaims fills the
 * claims through Add, which keeps the regions sorted by start because PlaceFor relies on that
 * order for its single pass.
 */
#include "msgbase/jam/jam_claims.h"

#include <algorithm>

#include "msgbase/base_file.h"
#include "msgbase/jam/jam_records.h"

namespace quorvex {

namespace {

constexpr auto kFixedSize = static_cast<std::int64_t>(kJamMessageHeaderSize);

}  // namespace

void JamClaims::Add(std::int64_t start, std::int64_t end) {
  const Region region{start, end};
  regions_.insert(std::upper_bound(regions_.begin(), regions_.end(), region,
                                   [](const Region& a, const Region& b) { return a.start < b.start; }),
                  region);
}

// In the order of their starts, every region that the place would meet
// moves it behind that region; one that it has passed never meets it again.
// Nothing to write meets nothing.
std::int64_t JamClaims::PlaceFor(std::int64_t end, std::int64_t length) const {
  std::int64_t place = end;
  if (length == 0) return place;
  // With end 1000, length 100 and regions 1050-1200 and 1250-1300, the first moves the place to
  // 1200, the second then overlaps 1200-1300 and moves it to 1300.
  for (const Region& region : regions_) {
    if (region.start < place + length && region.end > place) place = region.end;
  }
  return place;
}

bool FindClaims(JamIndex& index, DataStream& headers, std::int64_t headersSize, std::int64_t textsSize,
                JamAreaClaims& claims) {
  claims = JamAreaClaims{};
  JamMessageHeaderBytes fixed{};
  for (std::size_t slot = 0; slot < index.Count(); ++slot) {
    JamIndexRecord record;
    if (!index.Read(slot, record)) return false;
    if (record.IsDeleted()) continue;
    const std::int64_t at = record.hdrOffset;
    // Such a header cannot be read, so its subfield and text lengths stay unknown and only the
    // fixed part is claimed.
    if (at + kFixedSize > headersSize) {
      claims.headers.Add(at, at + kFixedSize);
      continue;
    }
    if (!ReadExactly(headers, at, fixed.data(), kJamMessageHeaderSize)) return false;
    JamMessageHeader header;
    DecodeJamMessageLayout(RecordView(fixed), header);
    const std::int64_t headerEnd = at + kFixedSize + header.subfieldLen;
    if (headerEnd > headersSize) claims.headers.Add(at, headerEnd);
    const std::int64_t textEnd = std::int64_t{header.txtOffset} + header.txtLen;
    if (textEnd > textsSize) claims.texts.Add(header.txtOffset, textEnd);
  }
  return true;
}

}  // namespace quorvex
