// The digest packet byte for byte, laid out here from the FTS-0001 type 2+
// tables. The serials come from the clock, so the test takes them from the
// packet, checks them against the clock, and builds the rest around them.

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fido/serial.h"
#include "layouts/packet_file.h"
#include "scan/digest_writer.h"
#include "digest_writer_fixture.h"

namespace quorvex::testing {
namespace {

constexpr char kMsgIdKludge[] = "\x01MSGID: ";

std::string FtsText(const platform::ClockReading& c) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[32];
  std::snprintf(text, sizeof text, "%02d %s %02d  %02d:%02d:%02d", c.day, kMonths[c.month - 1], c.year % 100, c.hour,
                c.minute, c.second);
  return text;
}

// What the message texts of a packet carry besides the digest lines.
struct MessageFrame {
  std::string to, from, subject;
  std::string msgIdAddress;  // "2:5020/1" or "2:5020/1.7"
  std::string product;       // "Quorvex/os2 v1.2"
  std::vector<std::string> kludges = {};  // after the PID line
};

struct ExpectedMessage {
  std::string serial;
  std::vector<std::string> lines;
};

std::string ExpectedPacket(const TemplateSettings& s, const platform::ClockReading& begun, const MessageFrame& frame,
                           const std::vector<ExpectedMessage>& messages) {
  const auto address = [](const FidoAddress& a) {
    return PacketFileAddress{static_cast<std::uint16_t>(a.zone), static_cast<std::uint16_t>(a.net),
                             static_cast<std::uint16_t>(a.node), static_cast<std::uint16_t>(a.point)};
  };
  const auto word = [](int v) { return static_cast<std::uint16_t>(v); };
  PacketFile packet{address(s.pktSource), address(s.pktDestination), word(begun.year), word(begun.month - 1),
                    word(begun.day), word(begun.hour), word(begun.minute), word(begun.second),
                    std::string(s.pktPassword.view()), {}};
  const PacketFileAddress& o = packet.origin;
  const PacketFileAddress& d = packet.destination;
  for (const ExpectedMessage& m : messages) {
    std::string text = "AREA:" + std::string(s.msgArea.view()) + '\r';
    text += kMsgIdKludge + frame.msgIdAddress + " " + m.serial + '\r';
    text += "\x01PID: " + frame.product + " " + std::string(kCreditText) + '\r';
    for (const std::string& kludge : frame.kludges) text += kludge + '\r';
    for (const std::string& line : m.lines) text += line + '\r';
    packet.messages.push_back({o.node, d.node, o.net, d.net, 0, 0, FtsText(begun), frame.to, frame.from,
                               frame.subject, text});
  }
  return BuildPacketFile(packet);
}

// The serials of the MSGID kludges, in packet order.
std::vector<std::string> MsgIdSerials(const std::string& packet, const std::string& address) {
  const std::string prefix = kMsgIdKludge + address + " ";
  std::vector<std::string> serials;
  for (std::size_t at = packet.find(prefix); at != std::string::npos; at = packet.find(prefix, at + 1)) {
    serials.push_back(packet.substr(at + prefix.size(), 8));
  }
  return serials;
}

// A serial of the test clock's second: the clock packed with some hundredth.
bool IsSerialOf(const std::string& serial, const platform::ClockReading& c) {
  for (int h = 0; h < 100; ++h) {
    if (serial == HexLongLower(SerialFromClock(c.year, c.month, c.day, c.hour, c.minute, c.second, h)).str()) {
      return true;
    }
  }
  return false;
}

std::string PacketName(const TempDir& dir) {
  const std::vector<std::string> names = ListDirectory(dir.path());
  return names.size() == 1 ? names[0] : std::string();
}

std::string Grouped(std::size_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), 1, ',');
  }
  return digits;
}

// Writes the digest under the test clock and compares the whole packet and
// the console with the layout built from partition (digest lines per
// message); every message but the last ends with the sign-off lines.
void ExpectPacket(RunContext& run, const TempDir& dir, const platform::ClockReading& begun, const MessageFrame& frame,
                  const std::vector<std::string>& lines, const std::vector<std::size_t>& partition,
                  const std::vector<std::string>& signOff = {}) {
  DigestText digest{std::vector<ShortString>(lines.begin(), lines.end()),
                    std::vector<ShortString>(signOff.begin(), signOff.end())};
  ConsoleCapture console;
  {
    TestClock clock(begun);
    ASSERT_TRUE(WriteDigest(digest, run));
  }
  EXPECT_TRUE(run.digestWritten);
  const std::string name = PacketName(dir);
  ASSERT_EQ(name.size(), 12u) << "one packet named <serial>.pkt expected";
  EXPECT_EQ(name.substr(8), ".pkt");
  EXPECT_TRUE(IsSerialOf(name.substr(0, 8), begun)) << name;
  const std::string actual = ReadFile(dir / name);

  const std::vector<std::string> serials = MsgIdSerials(actual, frame.msgIdAddress);
  ASSERT_EQ(serials.size(), partition.size());
  std::vector<ExpectedMessage> messages;
  std::string splits;
  std::size_t next = 0;
  for (std::size_t i = 0; i < partition.size(); ++i) {
    EXPECT_TRUE(IsSerialOf(serials[i], begun)) << serials[i];
    EXPECT_NE(serials[i], name.substr(0, 8));
    if (i > 0) {
      EXPECT_NE(serials[i], serials[i - 1]);
      splits += "splitted at " + std::to_string(next) + "...\r\n";
    }
    messages.push_back({serials[i], std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(next),
                                                             lines.begin() + static_cast<std::ptrdiff_t>(next + partition[i]))});
    std::vector<std::string>& text = messages.back().lines;
    if (i + 1 < partition.size()) text.insert(text.end(), signOff.begin(), signOff.end());
    next += partition[i];
  }
  ASSERT_EQ(next, lines.size());
  EXPECT_EQ(actual, ExpectedPacket(run.settings, begun, frame, messages));
  EXPECT_EQ(console.text(), "producing " + dir.path() + "/" + name + "...\r\n" + splits + "finished, " +
                                Grouped(actual.size()) + " byte(s).\r\n");
}

const platform::ClockReading kMarch{2026, 3, 5, 7, 4, 9, 0};
const std::vector<std::string> kFewLines = {"First line", "", "\x8F\xE0\xA8\xA2\xA5\xE2 \xAC\xA8\xE0"};

struct HeaderCase {
  std::string name;
  const Profile* profile;
  platform::ClockReading begun;
  FidoAddress source;
  FidoAddress destination;
  std::string password;
  std::vector<std::string> lines;
  std::string msgIdAddress;
  std::string product;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class PacketHeaderTest : public DigestRunTest, public ::testing::WithParamInterface<HeaderCase> {
 protected:
  PacketHeaderTest() : DigestRunTest(*GetParam().profile) {}
};

TEST_P(PacketHeaderTest, IsLaidOutByteForByte) {
  const HeaderCase& c = GetParam();
  run.settings.pktSource = c.source;
  run.settings.msgFromAddress = c.source;
  run.settings.pktDestination = c.destination;
  run.settings.pktPassword = ShortString(c.password);
  const MessageFrame frame{"All", "Area Digest", "New areas", c.msgIdAddress, c.product};
  ExpectPacket(run, dir, c.begun, frame, c.lines, {c.lines.size()});
}

const FidoAddress kSource{2, 5020, 1, 0};
const FidoAddress kDestination{2, 5020, 9999, 0};

INSTANTIATE_TEST_SUITE_P(
    Packets, PacketHeaderTest,
    ::testing::Values(
        HeaderCase{"NoDigestLines", &Profile::os2, kMarch, kSource, kDestination, "", {}, "2:5020/1", "Quorvex/os2 v1.2"},
        HeaderCase{"PasswordOfThree", &Profile::os2, kMarch, kSource, kDestination, "abc", kFewLines, "2:5020/1",
                   "Quorvex/os2 v1.2"},
        HeaderCase{"PasswordOfEight", &Profile::os2, kMarch, kSource, kDestination, "ABCDEFGH", kFewLines, "2:5020/1",
                   "Quorvex/os2 v1.2"},
        HeaderCase{"OriginWithPoint", &Profile::os2, kMarch, FidoAddress{2, 5020, 1, 7}, FidoAddress{1, 463, 68, 3},
                   "", kFewLines, "2:5020/1.7", "Quorvex/os2 v1.2"},
        HeaderCase{"January", &Profile::os2, platform::ClockReading{2000, 1, 2, 8, 5, 3, 0}, kSource, kDestination,
                   "", kFewLines, "2:5020/1", "Quorvex/os2 v1.2"},
        HeaderCase{"December", &Profile::os2, platform::ClockReading{1999, 12, 31, 23, 58, 30, 0}, kSource,
                   kDestination, "", kFewLines, "2:5020/1", "Quorvex/os2 v1.2"},
        HeaderCase{"Win32Build", &Profile::w32, kMarch, kSource, kDestination, "", kFewLines, "2:5020/1",
                   "Quorvex/w32 v1.1"},
        HeaderCase{"DosBuild", &Profile::dpmi, kMarch, kSource, kDestination, "", kFewLines, "2:5020/1",
                   "Quorvex/dpmi v1.2"}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

class PacketBytesTest : public DigestRunTest {
 protected:
  // Bytes of the AREA, MSGID and PID lines with their CRs.
  static std::size_t FramePrefix() {
    return std::string("AREA:DIGEST\r").size() + std::string("\x01MSGID: 2:5020/1 12345678\r").size() +
           std::string("\x01PID: Quorvex/os2 v1.2 \r").size() + kCreditText.size();
  }

  const MessageFrame frame{"All", "Area Digest", "New areas", "2:5020/1", "Quorvex/os2 v1.2"};
};

TEST_F(PacketBytesTest, EmptyDigestHasTheMinimalLayout) {
  ExpectPacket(run, dir, kMarch, frame, {}, {0});
  // 58 + 14 + 20 + "All", "Area Digest", "New areas" + the three kludge lines + 1 + 2.
  EXPECT_EQ(ReadFile(dir / PacketName(dir)).size(), 58u + 14u + 20u + (4u + 12u + 10u) + FramePrefix() + 1u + 2u);
}

TEST_F(PacketBytesTest, NamesAndSubjectAreCutToTheirFtsLimits) {
  run.settings.msgToName = ShortString(40, 't');
  run.settings.msgFromName = ShortString(36, 'f');
  run.settings.msgSubject = ShortString(200, 's');
  const MessageFrame cut{std::string(35, 't'), std::string(35, 'f'), std::string(71, 's'), "2:5020/1",
                         "Quorvex/os2 v1.2"};
  ExpectPacket(run, dir, kMarch, cut, kFewLines, {kFewLines.size()});
}

// Splitting: the text of a message counts from its AREA line, and the message
// ends after the body line that takes the count past 16384.
class PacketSplitTest : public PacketBytesTest {
 protected:
  // The fewest 100-byte lines that take a message past the limit.
  std::size_t LinesToPassLimit() const { return (16384 - FramePrefix()) / 100 + 1; }
  // A first line sized so that it and the 100-byte lines behind it make
  // exactly 16384 bytes of text with the AREA, MSGID and PID lines; more
  // lines follow.
  std::vector<std::string> FillingTheLimitExactly(std::size_t linesMore) const {
    const std::size_t m = (16384 - FramePrefix()) / 100 - 1;
    std::vector<std::string> lines = {std::string(16384 - FramePrefix() - 100 * m - 1, 'F')};
    for (const std::string& line : Lines(m + linesMore, 1)) lines.push_back(line);
    return lines;
  }
  // count lines of 99 characters (100 bytes with the CR), each one distinct.
  static std::vector<std::string> Lines(std::size_t count, std::size_t firstIndex = 0) {
    std::vector<std::string> lines;
    for (std::size_t i = firstIndex; i < firstIndex + count; ++i) {
      std::string line = "line " + std::to_string(i) + " ";
      line.resize(99, static_cast<char>('a' + i % 26));
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(PacketSplitTest, LastLineCrossingTheLimitStaysInTheOnlyMessage) {
  const std::size_t k = LinesToPassLimit();
  ExpectPacket(run, dir, kMarch, frame, Lines(k), {k});
}

TEST_F(PacketSplitTest, OneLineMoreStartsASecondMessage) {
  const std::size_t k = LinesToPassLimit();
  ExpectPacket(run, dir, kMarch, frame, Lines(k + 1), {k, 1});
}

TEST_F(PacketSplitTest, TextOfExactlyTheLimitDoesNotEndTheMessage) {
  const std::vector<std::string> lines = FillingTheLimitExactly(2);
  ExpectPacket(run, dir, kMarch, frame, lines, {lines.size() - 1, 1});
}

TEST_F(PacketSplitTest, TwoAndAHalfTimesTheLimitMakesThreeMessages) {
  const std::size_t k = LinesToPassLimit();
  ExpectPacket(run, dir, kMarch, frame, Lines(2 * k + k / 2), {k, k, k / 2});
}

// Both kludges follow the PID line in every message and count as it does,
// so they move the split; "auto" is the offset of the moment written.
TEST_F(PacketSplitTest, CharsetAndTimeZoneKludgesGoIntoEveryMessage) {
  run.settings.msgChrs = "CP866 2";
  const struct {
    const char* setting;
    platform::ClockReading begun;
    const char* written;
  } cases[] = {
      {"auto", {2026, 3, 5, 7, 4, 9, 0, -300}, "-0500"},
      {"auto", {2026, 3, 5, 7, 4, 9, 0, 180}, "0300"},
      {"0100", {2026, 3, 5, 7, 4, 9, 0, 180}, "0100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    run.settings.msgTzutc = c.setting;
    MessageFrame withKludges = frame;
    withKludges.kludges = {"\x01" "CHRS: CP866 2", "\x01TZUTC: " + std::string(c.written)};
    // Without the kludges the limit would be reached exactly, one line later.
    const std::vector<std::string> lines = FillingTheLimitExactly(2);
    ExpectPacket(run, dir, c.begun, withKludges, lines, {lines.size() - 2, 2});
    std::filesystem::remove(dir / PacketName(dir));
  }
}

// Each part of a split digest is whole echomail: the footer's tear and origin
// lines close it too, beyond the limit, and the last part is as it was.
TEST_F(PacketSplitTest, EveryPartButTheLastEndsWithTheSignOff) {
  const std::size_t k = LinesToPassLimit();
  const std::vector<std::string> signOff = {"--- Quorvex/os2 v1.2", " * Origin: Area digest robot (2:5020/1)"};
  std::vector<std::string> lines = Lines(2 * k + k / 2);
  lines.push_back("");
  lines.insert(lines.end(), signOff.begin(), signOff.end());
  ExpectPacket(run, dir, kMarch, frame, lines, {k, k, k / 2 + 3}, signOff);
}

TEST(SignOffLines, TheFootersTearAndOriginLinesInOrder) {
  const std::vector<ShortString> footer = {"",    "--- Quorvex", "  * Origin: two spaces", " * Origin: x (1:2/3)",
                                           "---", "text ---",    " * origin: lower case",  "---- more"};
  EXPECT_EQ(SignOffLines(footer),
            (std::vector<ShortString>{"--- Quorvex", " * Origin: x (1:2/3)", "---", "---- more"}));
  EXPECT_EQ(SignOffLines({"Bye", "  --- indented"}), std::vector<ShortString>{});
}

TEST_F(PacketSplitTest, EachMessageHasItsOwnDate) {
  const std::size_t k = LinesToPassLimit();
  std::vector<ShortString> digest;
  for (const std::string& line : Lines(2 * k + 1)) digest.emplace_back(line);
  ConsoleCapture console;
  TestClock clock(kMarch, 1, 100);  // a second per read
  ASSERT_TRUE(WriteDigest({digest}, run));
  const std::string packet = ReadFile(dir / PacketName(dir));
  std::vector<std::string> dates;
  for (std::size_t at = 58; dates.size() < 3; at = packet.find('\0', packet.find("\r\x01PID: ", at)) + 1) {
    ASSERT_EQ(GetLe16(packet, at), 2u) << "packed message expected at " << at;
    dates.push_back(packet.substr(at + 14, 19));
  }
  EXPECT_LT(dates[0], dates[1]);  // same day and hour: the text orders by time
  EXPECT_LT(dates[1], dates[2]);
  // The header keeps the moment the packet was begun.
  EXPECT_EQ(GetLe16(packet, 14), 9u);
}

}  // namespace
}  // namespace quorvex::testing
