#pragma once
// The subfield area of a JAM message header: subfields one after the other,
// each an 8-byte head (LoID, HiID, DatLen) followed by DatLen bytes of data,
// without padding or terminator.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fido/record_codec.h"

namespace quorvex {

// The ids that this system turns into header fields and kludge lines.
enum class JamSubfieldId : std::uint16_t {
  OADDRESS = 0,
  DADDRESS = 1,
  SENDERNAME = 2,
  RECEIVERNAME = 3,
  MSGID = 4,
  REPLYID = 5,
  SUBJECT = 6,
  PID = 7,
  TRACE = 8,
  ENCLOSEDFILE = 9,
  ENCLOSEDFREQ = 11,
  FTSKLUDGE = 2000,
  SEENBY2D = 2001,
  PATH2D = 2002,
  FLAGS = 2003,
};

inline constexpr std::size_t kJamSubfieldHeadSize = 8;
inline constexpr std::size_t kJamMaxSubfieldArea = 12288;
// The data of a named subfield is read as a string of at most this length.
inline constexpr std::size_t kJamMaxSubfieldText = 255;

struct JamSubfield {
  std::uint16_t loId = 0;
  std::string_view data;   // all DatLen bytes
  std::string_view bytes;  // head and data as stored

  bool Is(JamSubfieldId id) const { return loId == static_cast<std::uint16_t>(id); }
};

// One of the ids above. Subfields with other ids are no business of this
// system: they are kept as read.
bool IsNamedJamSubfield(std::uint16_t loId);

// Visits the subfields of an area in stored order. False when the area does
// not split into whole subfields: what follows the last whole one is not
// visited.
template <typename Visit>
bool ForEachJamSubfield(std::string_view area, Visit visit) {
  for (std::size_t at = 0; at < area.size();) {
    const std::size_t left = area.size() - at;
    if (left < kJamSubfieldHeadSize) return false;
    RecordReader head(area.data() + at, kJamSubfieldHeadSize);
    // HiID, at 2: no id of the table has one.
    const std::uint32_t datLen = head.U32At(4);
    if (datLen > left - kJamSubfieldHeadSize) return false;
    const std::size_t size = kJamSubfieldHeadSize + datLen;
    visit(JamSubfield{.loId = head.U16At(0),
                      .data = std::string_view(area.data() + at + kJamSubfieldHeadSize, datLen),
                      .bytes = std::string_view(area.data() + at, size)});
    at += size;
  }
  return true;
}

// The subfields of an area in stored order, as ForEachJamSubfield visits them.
bool SplitJamSubfields(std::string_view area, std::vector<JamSubfield>& subfields);

// The area with the data of one of its subfields (a view into the area)
// replaced: that subfield keeps its ids, every other byte stays as stored.
std::string WithSubfieldData(std::string_view area, const JamSubfield& subfield, std::string_view data);

// Builds a subfield area; HiID is written 0.
class JamSubfieldBuilder {
 public:
  void Add(JamSubfieldId id, std::string_view data);
  // Subfields as they were read, heads and all.
  void AddAsRead(std::string_view subfields) { bytes_.append(subfields); }
  const std::string& Bytes() const { return bytes_; }
  // A header holds at most kJamMaxSubfieldArea bytes of subfields.
  bool Fits() const { return bytes_.size() <= kJamMaxSubfieldArea; }

 private:
  std::string bytes_;
};

}  // namespace quorvex
