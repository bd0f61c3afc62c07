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

// Writes one packet and logs its progress. Sets run.digestWritten and
// answers true only when the packet is complete under its final name. The
// journal of the reports the packet announces, if there is one, is begun
// before the temporary file is made and armed once it exists; a packet
// that fails takes it back.
bool WriteDigest(const std::vector<ShortString>& lines, RunContext& run, MarkJournal* journal = nullptr);

}  // namespace quorvex
