/*
 * Turns a message area into readable text. DescribeArea walks from message 1, opens each message,
 * has DescribeMessage write its header fields, attributes and lines, and closes it again. TextOf
 * gives the raw bytes of the text instead, with nothing escaped.
 */
#include "area_dump.h"

#include <cstdio>

#include "fido/address.h"

namespace quorvex::testing {

namespace {

// Control bytes as \xNN, so kludges and stray line ends show.
std::string Visible(std::string_view text) {
  std::string out;
  // With a signed char, bytes from 0x80 up would be negative and be escaped as control bytes.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// Callers pass three values even for a pattern that uses one; snprintf ignores the rest. Text
// beyond 63 characters is cut.
std::string Format(const char* pattern, unsigned a, unsigned b, unsigned c) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

}  // namespace

std::string TextOf(MessageBase& base) {
  DataStream& text = *base.TextStream();
  const std::int64_t position = text.GetPos();
  std::string bytes(static_cast<std::size_t>(text.GetSize()), '\0');
  text.Seek(0);
  text.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  // Puts the stream back, so a caller in the middle of reading is not disturbed.
  text.Seek(position);
  return bytes;
}

std::string DescribeMessage(MessageBase& base) {
  FidoAddress origin, destination;
  base.GetAddresses(origin, destination);
  TimeStamp date;
  base.GetDateWritten(date);
  std::string out = "from: " + Visible(base.GetFrom()) + "\nto: " + Visible(base.GetTo()) +
                    "\nsubject: " + Visible(base.GetSubject()) + "\norigin: " + FormatAddressFull(origin).str() +
                    "\ndestination: " + FormatAddressFull(destination).str() + "\ndate: " +
                    Format("%04u-%02u-%02u", date.year, date.month, date.day) +
                    Format(" %02u:%02u:%02u", date.hour, date.minute, date.second) + "\nattributes:";
  for (MessageAttribute attribute : kEveryAttribute) {
    if (base.TestAttribute(attribute)) out += Format(" %04X", static_cast<unsigned>(attribute), 0, 0);
  }
  out += "\n";
  // Starts at the first line wherever earlier reading stopped; afterwards the position is at the
  // end.
  base.SetTextPos(0);
  while (!base.EndOfText()) out += "| " + Visible(base.ReadLine()) + "\n";
  return out;
}

std::string DescribeArea(MessageBase& base) {
  std::string out;
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) {
    out.append("#").append(std::to_string(base.CurrentNumber())).append("\n");
    // A message that fails to open is noted with its error code and skipped without CloseMessage,
    // and the walk goes on.
    if (!base.OpenMessage()) {
      out += Format("cannot open, rc=%08X\n", base.ErrorCode(), 0, 0);
      continue;
    }
    out += DescribeMessage(base);
    base.CloseMessage();
  }
  return out;
}

}  // namespace quorvex::testing
