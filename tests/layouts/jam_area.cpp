/*
 * Builds the three files of a JAM area in memory as strings. A message can be put together from
 * header values and kludge-bearing text, then the layout walks the messages once, growing the
 * index, header and text strings side by side. Each offset it records is the current length of the
 * string about to be extended, so records must be appended in message order.
 */
#include "layouts/jam_area.h"

#include <vector>

#include "layouts/byte_layout.h"

namespace quorvex::testing {

namespace {

constexpr std::string_view kMsgIdLine = "\x01MSGID: ";

std::string BaseHeader(const JamTestArea& area, std::uint32_t live) {
  // The explicit length keeps the NUL that belongs to the four-byte signature.
  std::string out("JAM\0", 4);
  PutLe32(out, 1798020000);  // DateCreated
  PutLe32(out, 0);           // ModCounter
  // An explicit activeMsgs wins over the real count, so an area can be laid out with a header that
  // disagrees with its messages.
  PutLe32(out, area.activeMsgs.value_or(live));
  PutLe32(out, kNone);  // PasswordCRC
  PutLe32(out, area.baseMsgNum);
  out.resize(kBaseHeaderSize, '\0');
  return out;
}

std::string Subfields(const std::vector<JamTestSubfield>& subfields) {
  std::string out;
  for (const JamTestSubfield& subfield : subfields) {
    PutLe16(out, subfield.id);
    PutLe16(out, 0);
    PutLe32(out, static_cast<std::uint32_t>(subfield.data.size()));
    out += subfield.data;
  }
  return out;
}

bool Has(const std::vector<JamTestSubfield>& subfields, std::uint16_t id) {
  for (const JamTestSubfield& subfield : subfields) {
    if (subfield.id == id) return true;
  }
  return false;
}

// The fixed part comes to 76 bytes (kFixedHeaderSize), and the subfields follow directly; adding
// or reordering a field shifts the kHdr offsets.
std::string MessageHeader(const JamTestMessage& m, std::uint32_t number, std::uint32_t txtOffset) {
  const std::string subfields = Subfields(m.subfields);
  std::string out("JAM\0", 4);
  PutLe16(out, 1);  // Revision
  PutLe16(out, 0);  // ReservedWord
  PutLe32(out, static_cast<std::uint32_t>(subfields.size()));
  PutLe32(out, 0);  // TimesRead
  // An absent subfield gives kNone, which is also what TestJamCrc returns for empty text, as no
  // byte changes its starting value.
  PutLe32(out, Has(m.subfields, kMsgId) ? TestJamCrc(DataOf(m.subfields, kMsgId)) : kNone);
  PutLe32(out, Has(m.subfields, kReplyId) ? TestJamCrc(DataOf(m.subfields, kReplyId)) : kNone);
  for (int i = 0; i < 3; ++i) PutLe32(out, 0);  // ReplyTo, Reply1st, ReplyNext
  PutLe32(out, m.dateWritten);
  PutLe32(out, 0);  // DateReceived
  PutLe32(out, m.dateProcessed);
  PutLe32(out, number);
  PutLe32(out, m.attribute);
  PutLe32(out, 0);  // Attribute2
  PutLe32(out, txtOffset);
  PutLe32(out, static_cast<std::uint32_t>(m.text.size()));
  PutLe32(out, kNone);  // PasswordCRC
  PutLe32(out, 0);      // Cost
  return out + subfields;
}

}  // namespace

std::string DataOf(const std::vector<JamTestSubfield>& subfields, std::uint16_t id) {
  for (const JamTestSubfield& subfield : subfields) {
    if (subfield.id == id) return subfield.data;
  }
  return {};
}

std::uint32_t TestJamCrc(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (char c : text) {
    // The cast stops bytes above 0x7F from sign-extending into the upper bits of the CRC; only
    // ASCII letters are folded.
    crc ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return crc;
}

JamTestMessage JamMessageOf(const std::string& from, const std::string& to, const std::string& subject,
                            std::string_view text, const std::string& address) {
  JamTestMessage m;
  m.subfields = {{kSenderName, from}, {kOAddress, address}, {kReceiverName, to}, {kDAddress, address},
                 {kSubject, subject}};
  for (const std::string& line : SplitAtCr(text)) {
    // This test must precede the general one, since MSGID lines also start with \x01. They lose
    // the whole prefix, other kludges only the \x01, so a REPLY line becomes a kFtsKludge
    // subfield, not kReplyId.
    if (line.starts_with(kMsgIdLine)) {
      m.subfields.push_back({kMsgId, line.substr(kMsgIdLine.size())});
    } else if (line.starts_with('\x01')) {
      m.subfields.push_back({kFtsKludge, line.substr(1)});
    } else {
      // Splitting removed the CR, so it is put back; a last line that had none gains one.
      m.text += line + "\r";
    }
  }
  return m;
}

JamTestFiles LayOutJamArea(const JamTestArea& area) {
  JamTestFiles files;
  std::uint32_t live = 0;
  for (const JamTestMessage& m : area.messages) live += m.deleted ? 0 : 1;
  files.jhr = BaseHeader(area, live);
  // A deleted message still uses up a number, a header and its text; only its index record becomes
  // two kNone values. The first header lies at 1024, and if its subfields take 50 bytes, the
  // second lies at 1024 + 76 + 50 = 1150.
  for (std::size_t i = 0; i < area.messages.size(); ++i) {
    const JamTestMessage& m = area.messages[i];
    files.headerAt.push_back(files.jhr.size());
    PutLe32(files.jdx, m.deleted ? kNone : TestJamCrc(DataOf(m.subfields, kReceiverName)));
    PutLe32(files.jdx, m.deleted ? kNone : static_cast<std::uint32_t>(files.jhr.size()));
    files.jhr += MessageHeader(m, area.baseMsgNum + static_cast<std::uint32_t>(i),
                               static_cast<std::uint32_t>(files.jdt.size()));
    files.jdt += m.text;
  }
  return files;
}

}  // namespace quorvex::testing
