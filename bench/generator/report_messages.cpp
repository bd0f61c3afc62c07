#include "generator/report_messages.h"

#include <cstdio>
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
    text += "Created " + tagStem + std::to_string(area) + " " + RequestingNode(number + area) + "\r";
  }
  text += "\r--- FastEcho\r";
  return LocalMessage("FastEcho", "Sysop", "Area database update information", std::move(text));
}

testing::MsgFile AllfixReport(std::int32_t number) {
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

}  // namespace quorvex::bench
