// A real tosser reads our packets: crashmail tosses a short and a split
// digest into a JAM and a *.MSG echo area, and small readers of those
// formats here show that every line, kludge, name and subject arrived.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "scan/digest_writer.h"
#include "digest_writer_fixture.h"

namespace quorvex::testing {
namespace {

struct TossedMessage {
  std::string from, to, subject;
  std::string msgId, pid;          // kludge values, without the kludge names
  std::vector<std::string> lines;  // the visible text
};

std::vector<std::string> SplitAtCr(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t cr = text.find('\r');
    lines.emplace_back(text.substr(0, cr));
    text = cr == std::string_view::npos ? std::string_view() : text.substr(cr + 1);
  }
  return lines;
}

std::string ZString(std::string_view bytes, std::size_t offset, std::size_t capacity) {
  const std::string_view field = bytes.substr(offset, capacity);
  return std::string(field.substr(0, field.find('\0')));
}

// JAM: the 1024-byte base header, then message headers of 76 bytes each
// followed by their subfields; the texts live in the .jdt.
std::vector<TossedMessage> ReadJamArea(const std::string& base) {
  enum : std::uint16_t { kSenderName = 2, kReceiverName = 3, kMsgId = 4, kSubject = 6, kPid = 7 };
  const std::string jhr = ReadFile(base + ".jhr");
  const std::string jdt = ReadFile(base + ".jdt");
  std::vector<TossedMessage> messages;
  for (std::size_t at = 1024; at + 76 <= jhr.size();) {
    EXPECT_EQ(jhr.substr(at, 4), std::string("JAM\0", 4)) << "message header at " << at;
    const std::size_t subfieldsEnd = at + 76 + GetLe32(jhr, at + 8);
    TossedMessage m;
    for (std::size_t sub = at + 76; sub + 8 <= subfieldsEnd;) {
      const std::uint32_t length = GetLe32(jhr, sub + 4);
      const std::string data = jhr.substr(sub + 8, length);
      switch (GetLe16(jhr, sub)) {
        case kSenderName: m.from = data; break;
        case kReceiverName: m.to = data; break;
        case kMsgId: m.msgId = data; break;
        case kSubject: m.subject = data; break;
        case kPid: m.pid = data; break;
        default: break;
      }
      sub += 8 + length;
    }
    m.lines = SplitAtCr(std::string_view(jdt).substr(GetLe32(jhr, at + 60), GetLe32(jhr, at + 64)));
    messages.push_back(m);
    at = subfieldsEnd;
  }
  return messages;
}

// *.MSG: one "N.msg" per message, a 190-byte header and the text up to a NUL.
std::vector<TossedMessage> ReadMsgArea(const std::string& directory) {
  std::vector<int> numbers;
  for (const std::string& name : ListDirectory(directory)) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".msg") numbers.push_back(std::atoi(name.c_str()));
  }
  std::sort(numbers.begin(), numbers.end());
  std::vector<TossedMessage> messages;
  for (int number : numbers) {
    const std::string file = ReadFile(directory + "/" + std::to_string(number) + ".msg");
    TossedMessage m{ZString(file, 0, 36), ZString(file, 36, 36), ZString(file, 72, 72), {}, {}, {}};
    for (const std::string& line : SplitAtCr(ZString(file, 190, file.size()))) {
      if (line.rfind("\x01MSGID: ", 0) == 0) {
        m.msgId = line.substr(8);
      } else if (line.rfind("\x01PID: ", 0) == 0) {
        m.pid = line.substr(6);
      } else if (line.rfind('\x01', 0) != 0) {
        m.lines.push_back(line);
      }
    }
    messages.push_back(m);
  }
  return messages;
}

// The MSGID values of a packet, in packet order.
std::vector<std::string> MsgIds(const std::string& packet) {
  std::vector<std::string> ids;
  for (std::size_t at = packet.find("\x01MSGID: "); at != std::string::npos; at = packet.find("\x01MSGID: ", at + 1)) {
    ids.push_back(packet.substr(at + 8, packet.find('\r', at) - at - 8));
  }
  return ids;
}

enum class AreaKind { kJam, kMsg };
std::string AreaName(AreaKind kind) { return kind == AreaKind::kJam ? "Jam" : "Msg"; }
void PrintTo(AreaKind kind, std::ostream* os) { *os << AreaName(kind); }

class CrashmailTossTest : public DigestRunTest, public ::testing::WithParamInterface<AreaKind> {
 protected:
  CrashmailTossTest() {
    for (const char* sub : {"/in", "/out", "/tmp", "/msg"}) std::filesystem::create_directory(dir.path() + sub);
    run.settings.destinationDir = ShortString(dir.path() + "/in/");
    run.settings.msgArea = GetParam() == AreaKind::kJam ? "DIGEST.JAM" : "DIGEST.MSG";
    run.settings.msgToName = "All";
    run.settings.msgFromName = "Area Digest Robot";
    run.settings.msgSubject = "New echo areas of the week";
    WriteFile(dir / "crashmail.prefs", Prefs());
  }

  std::string Prefs() const {
    const std::string& d = dir.path();
    return "SYSOP \"Sysop\"\n"
           "LOGFILE \"" + d + "/crashmail.log\"\n"
           "LOGLEVEL 3\n"
           "DUPEFILE \"" + d + "/dupes\" 200\n"
           "DUPEMODE BAD\n"
           "DEFAULTZONE 2\n"
           "INBOUND \"" + d + "/in\"\n"
           "OUTBOUND \"" + d + "/out\"\n"
           "TEMPDIR \"" + d + "/tmp\"\n"
           "CREATEPKTDIR \"" + d + "/tmp\"\n"
           "PACKETDIR \"" + d + "/out\"\n"
           "STATSFILE \"" + d + "/stats\"\n"
           "AKA 2:5020/9999\n"
           "NODE 2:5020/1 \"\" \"\"\n"
           "NETMAIL \"NETMAIL\" 2:5020/9999 MSG \"" + d + "/msg/netmail\"\n"
           "AREA \"BAD\" 2:5020/9999 MSG \"" + d + "/msg/bad\"\n"
           "AREA \"DIGEST.JAM\" 2:5020/9999 JAM \"" + d + "/msg/digest\"\n"
           "AREA \"DIGEST.MSG\" 2:5020/9999 MSG \"" + d + "/msg/digestmsg\"\n";
  }

  // Writes the digest and tosses its packet; answers the packet's MSGIDs.
  std::vector<std::string> WriteAndToss(const std::string& crashmail, const std::vector<std::string>& lines) {
    ConsoleCapture console;
    EXPECT_TRUE(WriteDigest(std::vector<ShortString>(lines.begin(), lines.end()), run)) << console.text();
    const std::vector<std::string> inbound = ListDirectory(dir / "in");
    EXPECT_EQ(inbound.size(), 1u);
    if (inbound.size() != 1) return {};
    const std::vector<std::string> ids = MsgIds(ReadFile(dir / "in/" + inbound[0]));
    const ProcessResult toss = RunProcess(
        crashmail, {"SETTINGS", dir / "crashmail.prefs", "TOSSDIR", dir / "in", "NOSECURITY"}, dir.path());
    EXPECT_EQ(toss.exitCode, 0) << toss.output;
    // crashmail exits 0 even when it refuses a packet: it renames it to .bad.
    for (const std::string& left : ListDirectory(dir / "in")) ADD_FAILURE() << "not tossed: " << left << "\n" << toss.output;
    return ids;
  }

  std::vector<TossedMessage> TossedArea() const {
    return GetParam() == AreaKind::kJam ? ReadJamArea(dir / "msg/digest") : ReadMsgArea(dir / "msg/digestmsg");
  }
};

std::vector<std::string> ShortDigest() {
  return {"New echo areas:",
          "",
          "  \x8D\xAE\xA2\xEB\xA5 \xED\xE5\xA8  CP866 text, bytes kept as they are",
          std::string(255, '='),
          "---",
          " * Origin: Area digest (2:5020/1)"};
}

std::vector<std::string> SplitDigest() {
  std::vector<std::string> lines;
  for (int i = 0; i < 420; ++i) lines.push_back("area " + std::to_string(i) + " " + std::string(90, 'a' + i % 26));
  return lines;
}

TEST_P(CrashmailTossTest, TossesShortAndSplitDigests) {
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  std::vector<std::string> ids = WriteAndToss(crashmail, ShortDigest());
  const std::vector<std::string> splitIds = WriteAndToss(crashmail, SplitDigest());
  ASSERT_EQ(ids.size(), 1u);
  ASSERT_EQ(splitIds.size(), 3u);
  ids.insert(ids.end(), splitIds.begin(), splitIds.end());

  const std::vector<TossedMessage> tossed = TossedArea();
  ASSERT_EQ(tossed.size(), 4u);
  EXPECT_TRUE(ReadMsgArea(dir / "msg/bad").empty());
  std::vector<std::string> splitText;
  for (std::size_t i = 0; i < tossed.size(); ++i) {
    SCOPED_TRACE("message " + std::to_string(i + 1));
    const TossedMessage& m = tossed[i];
    EXPECT_EQ(m.from, "Area Digest Robot");
    EXPECT_EQ(m.to, "All");
    EXPECT_EQ(m.subject, "New echo areas of the week");
    EXPECT_EQ(m.msgId, ids[i]);
    EXPECT_EQ(m.msgId.substr(0, 9), "2:5020/1 ");
    EXPECT_EQ(m.pid, "Quorvex/os2 v1.2 " + std::string(kCreditText));
    if (i > 0) splitText.insert(splitText.end(), m.lines.begin(), m.lines.end());
  }
  EXPECT_EQ(tossed[0].lines, ShortDigest());
  EXPECT_EQ(splitText, SplitDigest());
}

INSTANTIATE_TEST_SUITE_P(Areas, CrashmailTossTest, ::testing::Values(AreaKind::kJam, AreaKind::kMsg),
                         [](const ::testing::TestParamInfo<AreaKind>& info) { return AreaName(info.param); });

}  // namespace
}  // namespace quorvex::testing
