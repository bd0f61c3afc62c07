#pragma once
// One *.MSG file laid out byte by byte: the 190-byte header as its table
// gives it, the text, and the terminating NUL unless left out. Tests and the
// benchmarks' generators build their areas with it, never with our writer.

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvex::testing {

struct MsgFile {
  std::string from, to, subject, date;
  std::uint16_t timesRead = 0, destNode = 0, origNode = 0, cost = 0, origNet = 0, destNet = 0;
  std::string reserved;  // 8 bytes
  std::uint16_t replyTo = 0, attribute = 0, nextReply = 0;
  std::string text;
  bool terminated = true;
};
std::string BuildMsgFile(const MsgFile& message);

// Offsets of the header fields of a *.MSG file.
inline constexpr std::size_t kMsgSubjectOffset = 72;
inline constexpr std::size_t kMsgSubjectSize = 72;
inline constexpr std::size_t kMsgAttributeOffset = 186;
inline constexpr std::size_t kMsgHeaderSize = 190;

}  // namespace quorvex::testing
