/*
 * Builds the reports and the filler messages of a generated area. No clock or random source is
 * involved: the same arguments give the same message, so areas can be generated again for
 * comparison. Each public builder opens its text with the MSGID line, adds its own lines and
 * passes the result to LocalMessage, which fills in the header fields they all share.
 */
#include "generator/report_messages.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace quorvex::bench {

namespace {

// The system the reports come from and go to: the header carries it on both
// sides, the MSGID line adds the zone.
constexpr std::uint16_t kNet = 5020;
constexpr std::uint16_t kNode = 9999;
constexpr const char* kDate = "18 Dec 26  09:12:40";
constexpr std::uint16_t kLocalAttribute = 0x0100;

std::string MsgIdLine(std::int32_t number) {
  char line[48];
  // Eight hex digits hold any 32-bit number, so the line is 29 characters long and fits with its
  // NUL; message 255 ends in 000000ff.
  std::snprintf(line, sizeof line, "\x01MSGID: 2:5020/9999 %08x\r", static_cast<unsigned>(number));
  return line;
}

// The node of the system that asked for an area: spread over a range.
std::string RequestingNode(std::int32_t number) { return "2:5020/" + std::to_string(number % 30000 + 1); }

testing::MsgFile LocalMessage(std::string from, std::string to, std::string subject, std::string text) {
  testing::MsgFile message;
  message.from = std::move(from);
  message.to = std::move(to);
  message.subject = std::move(subject);
  message.date = kDate;
  message.origNet = message.destNet = kNet;
  message.origNode = message.destNode = kNode;
  message.attribute = kLocalAttribute;
  message.text = std::move(text);
  return message;
}

}  // namespace

testing::MsgFile FastEchoReport(std::int32_t number, std::int32_t areas) {
  std::string text = MsgIdLine(number) + "Area database update information\r\r";
  const std::string tagStem = "RU.BENCH." + std::to_string(number) + ".";
  for (std::int32_t area = 1; area <= areas; ++area) {
    // The message number in the tag keeps areas of different reports apart. Area 2 of message 10
    // reads "Created RU.BENCH.10.2 2:5020/13", the node being (10 + 2) % 30000 + 1.
    text += "Created " + tagStem + std::to_string(area) + " " + RequestingNode(number + area) + "\r";
  }
  text += "\r--- FastEcho\r";
  return LocalMessage("FastEcho", "Sysop", "Area database update information", std::move(text));
}

testing::MsgFile AllfixReport(std::int32_t number) {
  // The serial gives each report an area name of its own: message 20 announces BENCH20.
  const std::string serial = std::to_string(number);
  std::string text = MsgIdLine(number);
  text += "Name    BENCH" + serial + "\r";
  text += "Comment Generated file echo number " + serial + "\r";
  text += "Dest    /srv/files/bench" + serial + "\r";
  text += "Group   BENCH\r";
  text += "Systems:\r";
  text += "2:5020/52 " + RequestingNode(number) + "\r";
  text += "\r--- ALLFIX\r";
  return LocalMessage("ALLFIX", "Sysop", "New file echo auto-added", std::move(text));
}

testing::MsgFile OrdinaryMessage(std::int32_t number) {
  std::string text = MsgIdLine(number);
  text += "Hello All,\r\rthis is message " + std::to_string(number) + " of a generated area.\r";
  text += "Nothing in it is a report.\r\r--- GoldED+\r";
  return LocalMessage("Ivan Petrov", "All", "Chat " + std::to_string(number), std::move(text));
}

testing::MsgFile EchomailMessage(std::int32_t number) {
  static constexpr const char* kWords[] = {"the", "tosser", "node", "echo", "area", "uplink", "packet", "mail",
                                           "point", "hub", "link", "nodelist", "zone", "net", "poll", "binkd"};
  // Spread evenly over 1 to 4 KB, the same for the same number.
  const auto mixed = static_cast<std::uint32_t>(number) * 2654435761u;
  // The product wraps modulo 2^32, and the remainder gives a target of 1024 to 4095 bytes. Number
  // 1 leaves 433 and aims at 1457.
  const std::size_t size = 1024 + mixed % 3072;
  std::string text = MsgIdLine(number) + "\x01PID: GoldED+/LNX 1.1.5\r\x01TZUTC: 0300\r";
  text += "Hello All!\r\r";
  const std::string trailer =
      "\r--- GoldED+/LNX 1.1.5\r * Origin: A generated echo area (2:5020/9999)\r"
      "SEEN-BY: 50/0 5020/0 52 113 194 400 545 715 758 1004 1042 1084 1102 1118 1317\r"
      "SEEN-BY: 5020/1360 1451 1580 1660 1673 1704 1999 2000 2044 4441 9999\r"
      "\x01PATH: 5020/9999 545 1042\r";
  std::uint32_t word = mixed;
  std::string line;
  // The trailer counts from the start, so the words fill only the room in front of it. The loop
  // stops once the target is reached; the last word and the line ends can pass it by at most nine
  // bytes.
  while (text.size() + line.size() + trailer.size() < size) {
    word = word * 1103515245u + 12345u;
    // Takes the upper bits because the low bits of such a generator repeat after very few steps.
    line += kWords[(word >> 16) % std::size(kWords)];
    // A line is closed once it has 64 characters or more, at most 72: 63, a space and an
    // eight-letter word.
    if (line.size() < 64) {
      line += ' ';
      continue;
    }
    text += line + "\r";
    line.clear();
  }
  // Here line holds the unfinished rest, or nothing if the loop ended on a full line.
  text += line + "\r" + trailer;
  return LocalMessage("Ivan Petrov", "All", "Re: message " + std::to_string(number), std::move(text));
}

}  // namespace quorvex::bench
