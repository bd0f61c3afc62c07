#include "scan/digest_writer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fido/console.h"
#include "fido/dates.h"
#include "fido/record_codec.h"
#include "fido/termination_hold.h"
#include "fido/text.h"
#include "msgbase/message_base.h"
#include "scan/mark_journal.h"
#include "scan/packet_file.h"
#include "scan/packet_header.h"

namespace quorvex {

namespace {

constexpr std::string_view kEndOfMessage("\0", 1);
constexpr std::string_view kEndOfPacket("\0\0", 2);

// What every message of one packet shares.
struct MessageParts {
  PackedMessageHeaderBytes header;
  ShortString toName;
  ShortString fromName;
  ShortString subject;
  ShortString areaLine;
  ShortString msgIdPrefix;  // the MSGID kludge up to its serial
  ShortString pidLine;
  std::vector<ShortString> settingKludges;  // CHRS and TZUTC, where the template sets them
};

ShortString CutTo(const ShortString& text, std::size_t length) { return text.substr(0, length); }

ShortString PidKludge(const Profile& profile) {
  return ShortString("\x01PID: ") + kProductName + profile.tag + " v" + profile.version + " " + kCreditText;
}

ShortString TzutcValue(const ShortString& setting) {
  return setting == kTzutcAuto ? TzutcText(UtcOffsetNow()) : setting;
}

std::vector<ShortString> SettingKludges(const TemplateSettings& s) {
  std::vector<ShortString> kludges;
  // Split, or "\x01C" would be read as one escape.
  if (!s.msgChrs.empty()) kludges.push_back(ShortString("\x01" "CHRS: ") + s.msgChrs);
  if (!s.msgTzutc.empty()) kludges.push_back(ShortString("\x01TZUTC: ") + TzutcValue(s.msgTzutc));
  return kludges;
}

MessageParts BuildMessageParts(const RunContext& run) {
  const TemplateSettings& s = run.settings;
  return MessageParts{
      EncodePackedMessageHeader(s.pktSource, s.pktDestination),
      CutTo(s.msgToName, kPacketNameLength),
      CutTo(s.msgFromName, kPacketNameLength),
      CutTo(s.msgSubject, kPacketSubjectLength),
      ShortString("AREA:") + s.msgArea,
      ShortString(kMsgIdKludge) + " " + FormatAddress(s.msgFromAddress) + " ",
      PidKludge(run.profile),
      SettingKludges(s),
  };
}

PacketHeaderBytes BuildPacketHeader(const TemplateSettings& s) {
  return EncodePacketHeader(PacketHeader{s.pktSource, s.pktDestination, s.pktPassword, GetTimeStamp()});
}

// The text of the message being written, counted with the CR of each line.
class MessageText {
 public:
  explicit MessageText(PacketFile& packet) : packet_(packet) {}
  void Line(std::string_view text) {
    packet_.WriteLine(text);
    bytes_ += static_cast<std::uint32_t>(text.size() + 1);
  }
  bool Full() const { return bytes_ > kDigestSplitLimit; }

 private:
  PacketFile& packet_;
  std::uint32_t bytes_ = 0;
};

// Writes one packed message starting at digest line next; answers the index
// of the first line left for the next message. A message that leaves lines
// for the next ends with the sign-off lines, which the split does not count.
std::size_t WritePackedMessage(PacketFile& packet, const MessageParts& parts, const DigestText& digest,
                               std::size_t next, SerialGenerator& serials) {
  const std::vector<ShortString>& lines = digest.lines;
  packet.Write(RecordView(parts.header));
  packet.WriteString(FtsDateNow());
  packet.WriteString(parts.toName);
  packet.WriteString(parts.fromName);
  packet.WriteString(parts.subject);
  MessageText text(packet);
  text.Line(parts.areaLine);
  text.Line(parts.msgIdPrefix + serials.Next());
  text.Line(parts.pidLine);
  for (const ShortString& kludge : parts.settingKludges) text.Line(kludge);
  while (next < lines.size() && !text.Full()) text.Line(lines[next++]);
  if (next < lines.size()) {
    for (const ShortString& line : digest.signOff) packet.WriteLine(line);
  }
  packet.Write(kEndOfMessage);
  return next;
}

void LogStatus(std::string_view what, std::int32_t status) {
  ConsoleWrite({what, ", rc=#", HexLong(static_cast<std::uint32_t>(status)), "\r\n"});
}

// The packet, or the journal that has to go before it, could not be made.
void LogCreateFailure(const PacketFile& packet, const MarkJournal* journal) {
  if (journal && journal->Status() != kStatusOk) {
    LogStatus(ShortString("unable to write \"") + journal->Path() + "\"", journal->Status());
  } else {
    LogStatus("unable to create", packet.Status());
  }
}

// A packet that will not go out goes, with its journal, in the order that
// never leaves the journal saying it went out.
void GiveUp(PacketFile& packet, MarkJournal* journal) {
  if (journal) journal->Abandon([&packet] { packet.Discard(); });
  packet.Discard();
}

// The messages and the end mark; stops at the first message whose writing failed.
bool WriteContents(PacketFile& packet, const DigestText& digest, RunContext& run) {
  const MessageParts parts = BuildMessageParts(run);
  std::size_t next = 0;
  do {
    if (next > 0) ConsoleWrite({"splitted at ", IntToStr(static_cast<std::int32_t>(next)), "...\r\n"});
    next = WritePackedMessage(packet, parts, digest, next, run.digestSerials);
    if (!packet.Ok()) return false;
  } while (next < digest.lines.size());
  packet.Write(kEndOfPacket);
  return true;
}

}  // namespace

std::vector<ShortString> SignOffLines(const std::vector<ShortString>& footer) {
  std::vector<ShortString> signOff;
  for (const ShortString& line : footer) {
    if (line.StartsWith("---") || line.StartsWith(" * Origin:")) signOff.push_back(line);
  }
  return signOff;
}

bool WriteDigest(const DigestText& digest, RunContext& run, MarkJournal* journal) {
  const PacketHeaderBytes header = BuildPacketHeader(run.settings);
  // Held off until the packet is published or removed (PacketFile goes first).
  const TerminationHold holdTermination;
  PacketFile packet(run.profile);
  const bool created = packet.Create(run.settings.destinationDir, run.digestSerials,
                                     [journal](std::string_view temp) { return !journal || journal->Begin(temp); });
  ConsoleWrite({"producing ", packet.FinalPath(), "...\r\n"});
  if (!created || (journal && !journal->Arm())) {
    LogCreateFailure(packet, journal);
    GiveUp(packet, journal);
    return false;
  }
  packet.Write(RecordView(header));
  if (!WriteContents(packet, digest, run) || !packet.Publish()) {
    LogStatus("unable to write", packet.Status());
    GiveUp(packet, journal);
    return false;
  }
  ConsoleWrite({"finished, ", FormatThousands64(packet.Size()), " byte(s).\r\n"});
  run.digestWritten = true;
  return true;
}

}  // namespace quorvex
