#pragma once
// Kludge lines and the subfields that hold them. An open message shows its
// MSGID, REPLY, PID, other kludge and FLAGS lines before the stored text, in
// the order of their subfields, and all its Via, then SEEN-BY, then PATH
// lines after it; writing it back turns each such line into its subfield
// again, wherever it stands, and keeps only the rest as the stored text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "msgbase/jam/jam_records.h"
#include "msgbase/jam/jam_subfields.h"

namespace quorvex {

// The longest line a subfield becomes, its prefix included.
inline constexpr std::size_t kJamMaxKludgeLine = 255;

struct JamKludgeLines {
  std::string beforeText;  // CR-ended lines
  std::string afterText;
  // False when a line was cut to kJamMaxKludgeLine.
  bool whole = true;
};

JamKludgeLines KludgeLinesOf(const std::vector<JamSubfield>& subfields);

struct JamStoredText {
  std::string body;  // the lines that are no kludges, each ended by one CR (CR LF before one that starts with an LF)
  std::uint32_t msgIdCrc = kJamNone;
  std::uint32_t replyCrc = kJamNone;
};

// Adds a subfield for every kludge line of the text, in text order, and
// keeps the other lines as the body; INTL, FMPT and TOPT lines are dropped,
// the addresses live in their own subfields. False when a kludge line is
// longer than kJamMaxKludgeLine: its subfield could not hold it whole.
bool StoreTextLines(std::string_view text, JamSubfieldBuilder& subfields, JamStoredText& stored);

}  // namespace quorvex
