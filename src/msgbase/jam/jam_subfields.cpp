/*
 * Splits a subfield area into its parts and puts areas together. Each subfield is a head of two
 * 16-bit ids and a 32-bit data length, followed directly by its data.
 */
#include "msgbase/jam/jam_subfields.h"

#include <array>

#include "fido/record_codec.h"
#include "msgbase/jam/jam_records.h"

namespace quorvex {

namespace {

// Subfields with an id outside this list are kept byte for byte when a message is read and added
// back by WriteMessage; those listed are not, and have to be produced anew.
constexpr JamSubfieldId kNamedIds[] = {
    JamSubfieldId::OADDRESS, JamSubfieldId::DADDRESS,     JamSubfieldId::SENDERNAME,   JamSubfieldId::RECEIVERNAME,
    JamSubfieldId::MSGID,    JamSubfieldId::REPLYID,      JamSubfieldId::SUBJECT,      JamSubfieldId::PID,
    JamSubfieldId::TRACE,    JamSubfieldId::ENCLOSEDFILE, JamSubfieldId::ENCLOSEDFREQ, JamSubfieldId::FTSKLUDGE,
    JamSubfieldId::SEENBY2D, JamSubfieldId::PATH2D,       JamSubfieldId::FLAGS,
};

}  // namespace

bool IsNamedJamSubfield(std::uint16_t loId) {
  for (JamSubfieldId id : kNamedIds) {
    if (loId == static_cast<std::uint16_t>(id)) return true;
  }
  return false;
}

bool SplitJamSubfields(std::string_view area, std::vector<JamSubfield>& subfields) {
  subfields.clear();
  return ForEachJamSubfield(area, [&subfields](const JamSubfield& subfield) { subfields.push_back(subfield); });
}

std::string WithSubfieldData(std::string_view area, const JamSubfield& subfield, std::string_view data) {
  // The subfield must be a view into this very area; one split from a copy would give a
  // meaningless start.
  const auto start = static_cast<std::size_t>(subfield.bytes.data() - area.data());
  std::array<unsigned char, kJamSubfieldHeadSize> head{};
  RecordWriter out(head);
  out.Bytes(subfield.bytes.data(), 4);  // LoID and HiID as stored
  out.U32(static_cast<std::uint32_t>(data.size()));
  std::string bytes(area.substr(0, start));
  bytes.append(RecordView(head));
  bytes.append(data);
  // The old size decides where the tail begins: a subfield of 11 bytes at 20 resumes at 31,
  // however long the new data is.
  bytes.append(area.substr(start + subfield.bytes.size()));
  return bytes;
}

void JamSubfieldBuilder::Add(JamSubfieldId id, std::string_view data) {
  std::array<unsigned char, kJamSubfieldHeadSize> head{};
  RecordWriter out(head);
  out.U16(static_cast<std::uint16_t>(id));
  // A new subfield gets HiID 0, while WithSubfieldData keeps the stored one.
  out.U16(0);
  out.U32(static_cast<std::uint32_t>(data.size()));
  bytes_.append(RecordView(head));
  bytes_.append(data);
}

}  // namespace quorvex
