#pragma once
// Puts the expanded lines of one digest into a new packet in the template's
// destination directory: one echomail message, or several when the text
// passes the split limit.

#include <vector>

#include "fido/short_string.h"
#include "scan/run_context.h"

namespace quorvex {

class MarkJournal;

// Messages end after the body line that takes their text past this count.
inline constexpr std::uint32_t kDigestSplitLimit = 16384;

// The expanded lines of one digest, and the footer's tear and origin lines,
// which also close every message of a split digest before the last, so that
// each is whole echomail.
struct DigestText {
  std::vector<ShortString> lines;
  std::vector<ShortString> signOff = {};
};

// The footer lines that begin with "---" or " * Origin:", in footer order.
std::vector<ShortString> SignOffLines(const std::vector<ShortString>& footer);

// Writes one packet and logs its progress. Sets run.digestWritten and
// answers true only when the packet is complete under its final name. The
// journal of the reports the packet announces, if there is one, is begun
// before the temporary file is made and armed once it exists; a packet
// that fails takes it back.
bool WriteDigest(const DigestText& digest, RunContext& run, MarkJournal* journal = nullptr);

}  // namespace quorvex
