/*
 * Builds one *.MSG file by appending to a string, so each field's offset follows from the order of
 * the calls, and moving or resizing one shifts all that follow. The text fields take 164 bytes and
 * the rest of the header 26, together 190.
 */
#include "generator/msg_file_bytes.h"

#include <algorithm>

namespace quorvex::bench {

namespace {

// A zero-terminated field: cut so that at least one NUL remains.
void AppendField(std::string& bytes, const std::string& value, std::size_t width) {
  // A 40-character name in a 36-byte field keeps 35 and gets one NUL. The width must be at least
  // 1, or the subtraction wraps.
  const std::size_t kept = std::min(value.size(), width - 1);
  bytes.append(value, 0, kept);
  bytes.append(width - kept, '\0');
}

void AppendLe16(std::string& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<char>(value & 0xFF));
  bytes.push_back(static_cast<char>(value >> 8));
}

// With two overloads a plain 0 would be ambiguous, hence the typed zeros below.
void AppendLe16(std::string& bytes, std::int16_t value) { AppendLe16(bytes, static_cast<std::uint16_t>(value)); }

}  // namespace

std::string MsgFileBytes(const MsgFileFields& message) {
  std::string bytes;
  bytes.reserve(190 + message.text.size() + 1);
  AppendField(bytes, message.from, 36);
  AppendField(bytes, message.to, 36);
  AppendField(bytes, message.subject, 72);
  AppendField(bytes, message.date, 20);
  AppendLe16(bytes, std::uint16_t{0});  // times read
  AppendLe16(bytes, message.destNode);
  AppendLe16(bytes, message.origNode);
  AppendLe16(bytes, std::uint16_t{0});  // cost
  AppendLe16(bytes, message.origNet);
  AppendLe16(bytes, message.destNet);
  bytes.append(8, '\0');                // reserved
  AppendLe16(bytes, std::uint16_t{0});  // reply to
  AppendLe16(bytes, message.attribute);
  AppendLe16(bytes, std::uint16_t{0});  // next reply
  bytes.append(message.text);
  bytes.push_back('\0');
  return bytes;
}

}  // namespace quorvex::bench
