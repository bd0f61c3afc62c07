#pragma once
// JAM areas laid out byte by byte from the format's tables, never through
// our own records. Tests and the benchmarks' generators build their areas
// with it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::testing {

// Subfield ids of the format.
enum : std::uint16_t {
  kOAddress = 0,
  kDAddress = 1,
  kSenderName = 2,
  kReceiverName = 3,
  kMsgId = 4,
  kReplyId = 5,
  kSubject = 6,
  kPid = 7,
  kTrace = 8,
  kEnclosedFile = 9,
  kFtsKludge = 2000,
  kSeenBy2D = 2001,
  kPath2D = 2002,
  kFlags = 2003,
  kTzUtc = 2004,  // a husky id no table of ours names
};

// Offsets of the base header and of the fixed message header fields.
inline constexpr std::size_t kBaseModCounter = 8;
inline constexpr std::size_t kBaseActiveMsgs = 12;
inline constexpr std::size_t kBaseBaseMsgNum = 20;
inline constexpr std::size_t kBaseHeaderSize = 1024;
inline constexpr std::size_t kHdrSubfieldLen = 8;
inline constexpr std::size_t kHdrMsgIdCrc = 16;
inline constexpr std::size_t kHdrReplyCrc = 20;
inline constexpr std::size_t kHdrDateWritten = 36;
inline constexpr std::size_t kHdrDateProcessed = 44;
inline constexpr std::size_t kHdrMessageNumber = 48;
inline constexpr std::size_t kHdrAttribute = 52;
inline constexpr std::size_t kHdrTxtOffset = 60;
inline constexpr std::size_t kHdrTxtLen = 64;
inline constexpr std::size_t kHdrPasswordCrc = 68;
inline constexpr std::size_t kFixedHeaderSize = 76;
inline constexpr std::uint32_t kNone = 0xFFFFFFFF;

struct JamTestSubfield {
  std::uint16_t id = 0;
  std::string data;
  friend bool operator==(const JamTestSubfield&, const JamTestSubfield&) = default;
};

struct JamTestMessage {
  std::vector<JamTestSubfield> subfields;
  std::string text;  // the bytes in the .jdt
  std::uint32_t attribute = 0x00000005;  // Private and Local
  std::uint32_t dateWritten = 1798027200;  // 2026-12-23 12:00:00
  std::uint32_t dateProcessed = 1798030800;
  bool deleted = false;  // its index record is deleted; header and text stay
};

struct JamTestArea {
  std::vector<JamTestMessage> messages;
  std::uint32_t baseMsgNum = 1;
  std::optional<std::uint32_t> activeMsgs;  // default: the messages not deleted
};

struct JamTestFiles {
  std::string jhr, jdx, jdt;
  std::vector<std::size_t> headerAt;  // per message, in the .jhr
};

// The data of the first subfield with the id; empty when there is none.
std::string DataOf(const std::vector<JamTestSubfield>& subfields, std::uint16_t id);

// The JAM CRC computed bit by bit: letters A to Z lower-cased, from
// 0xFFFFFFFF, not inverted.
std::uint32_t TestJamCrc(std::string_view text);

// The subfields that a system stores for a header and a text of CR-ended
// lines: SENDERNAME, OADDRESS, RECEIVERNAME, DADDRESS and SUBJECT, then one
// per kludge line; the other lines are the text. MSGIDcrc and UserCRC are
// filled in by LayOutJamArea.
JamTestMessage JamMessageOf(const std::string& from, const std::string& to, const std::string& subject,
                            std::string_view text, const std::string& address = "2:5020/1.0");

JamTestFiles LayOutJamArea(const JamTestArea& area);

}  // namespace quorvex::testing
