/*
 * Translates between stored subfields and the kludge lines of a message text, with one table
 * serving both directions. KludgeLinesOf looks rows up by subfield id and builds the lines around
 * the text; StoreTextLines looks them up by line prefix, passes the data to the subfield builder
 * and gathers the other lines as the body.
 */
#include "msgbase/jam/jam_kludges.h"

#include <algorithm>

#include "msgbase/jam/jam_crc.h"
#include "msgbase/line_cursor.h"

namespace quorvex {

namespace {

// Where the line of a subfield stands in the text, in the order of the passes.
enum class Place { BeforeText, Via, SeenBy, Path };

struct KludgeRow {
  JamSubfieldId id;
  std::string_view prefix;
  Place place;
};

// The catch-all FTSKLUDGE row comes last: a line is matched against the
// others first.
constexpr KludgeRow kKludgeRows[] = {
    {JamSubfieldId::MSGID, "\x01MSGID: ", Place::BeforeText},
    {JamSubfieldId::REPLYID, "\x01REPLY: ", Place::BeforeText},
    {JamSubfieldId::PID, "\x01PID: ", Place::BeforeText},
    {JamSubfieldId::FLAGS, "\x01" "FLAGS: ", Place::BeforeText},
    {JamSubfieldId::TRACE, "\x01Via ", Place::Via},
    {JamSubfieldId::SEENBY2D, "SEEN-BY: ", Place::SeenBy},
    {JamSubfieldId::PATH2D, "\x01PATH: ", Place::Path},
    {JamSubfieldId::FTSKLUDGE, "\x01", Place::BeforeText},
};
constexpr const KludgeRow& kOtherKludge = kKludgeRows[std::size(kKludgeRows) - 1];

// Kept in their own subfields, so never stored as kludges.
constexpr std::string_view kAddressKludges[] = {"\x01INTL", "\x01" "FMPT", "\x01TOPT"};

const KludgeRow* RowOfSubfield(const JamSubfield& subfield) {
  for (const KludgeRow& row : kKludgeRows) {
    if (subfield.Is(row.id)) return &row;
  }
  return nullptr;
}

// The first matching prefix wins, and it includes the space: "MSGID:" after the 0x01 byte but
// without a space falls through to FTSKLUDGE and keeps its keyword in the data.
const KludgeRow* RowOfLine(std::string_view line) {
  for (const KludgeRow& row : kKludgeRows) {
    if (line.starts_with(row.prefix)) return &row;
  }
  return nullptr;
}

bool IsAddressKludge(std::string_view line) {
  return std::any_of(std::begin(kAddressKludges), std::end(kAddressKludges),
                     [line](std::string_view keyword) { return line.starts_with(keyword); });
}

// The lines of the subfields that stand at place, in stored order.
void AppendLines(const std::vector<JamSubfield>& subfields, Place place, std::string& lines, bool& whole) {
  for (const JamSubfield& subfield : subfields) {
    const KludgeRow* row = RowOfSubfield(subfield);
    if (!row || row->place != place) continue;
    std::string line = std::string(row->prefix).append(subfield.data);
    // The limit counts the prefix but not the closing carriage return. A cut line clears whole,
    // which tells the caller that the text no longer carries everything stored.
    if (line.size() > kJamMaxKludgeLine) {
      line.resize(kJamMaxKludgeLine);
      whole = false;
    }
    lines.append(line).push_back('\r');
  }
}

}  // namespace

JamKludgeLines KludgeLinesOf(const std::vector<JamSubfield>& subfields) {
  JamKludgeLines lines;
  AppendLines(subfields, Place::BeforeText, lines.beforeText, lines.whole);
  // One pass per place fixes the order of the groups: a PATH2D stored before a SEENBY2D still
  // comes out after it.
  for (Place place : {Place::Via, Place::SeenBy, Place::Path}) {
    AppendLines(subfields, place, lines.afterText, lines.whole);
  }
  return lines;
}

bool StoreTextLines(std::string_view text, JamSubfieldBuilder& subfields, JamStoredText& stored) {
  LineCursor lines(text);
  for (std::string_view line; lines.Next(line);) {
    const KludgeRow* row = RowOfLine(line);
    if (!row) {
      EndBeforeLine(stored.body, line);
      stored.body.append(line).push_back('\r');
      continue;
    }
    if (row == &kOtherKludge && IsAddressKludge(line)) continue;
    // On this refusal the builder and stored already hold the earlier lines, so the caller must
    // not use them as a complete message.
    if (line.size() > kJamMaxKludgeLine) return false;
    // The prefix is implied by the id and is not stored: a PID line ending in "X" becomes a PID
    // subfield with the data "X".
    const std::string_view data = line.substr(row->prefix.size());
    subfields.Add(row->id, data);
    // The checksum covers the data without its prefix, and when the text repeats a MSGID or REPLY
    // line the last one decides.
    if (row->id == JamSubfieldId::MSGID) stored.msgIdCrc = JamCrc(data);
    if (row->id == JamSubfieldId::REPLYID) stored.replyCrc = JamCrc(data);
  }
  return true;
}

}  // namespace quorvex
