#pragma once
// The bytes of one *.MSG message file, laid out field by field from the
// format (190-byte header, the text, a NUL), independently of the reader
// under test.

#include <cstdint>
#include <string>

namespace quorvex::bench {

struct MsgFileFields {
  std::string from;     // 36 bytes with its NUL
  std::string to;       // 36
  std::string subject;  // 72
  std::string date;     // 20, "DD Mon YY  HH:MM:SS"
  std::int16_t origNet = 0;
  std::int16_t origNode = 0;
  std::int16_t destNet = 0;
  std::int16_t destNode = 0;
  std::uint16_t attribute = 0;
  std::string text;  // CR-ended lines
};

std::string MsgFileBytes(const MsgFileFields& message);

}  // namespace quorvex::bench
