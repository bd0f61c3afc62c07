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
#include "support/crashmail_system.h"

namespace quorvex::testing {
namespace {

// The MSGID values of a packet, in packet order.
std::vector<std::string> MsgIds(const std::string& packet) {
  std::vector<std::string> ids;
  // Searching on from at + 1 rather than at finds the next kludge; from at itself the loop would
  // never end. A packet without MSGIDs yields an empty list.
  for (std::size_t at = packet.find("\x01MSGID: "); at != std::string::npos; at = packet.find("\x01MSGID: ", at + 1)) {
    // The 8 skips the control byte, "MSGID", the colon and the blank. With the kludge at 100 and
    // its CR at 125, 125 - 100 - 8 leaves the 17 characters of "2:5020/1 1a2b3c4d".
    ids.push_back(packet.substr(at + 8, packet.find('\r', at) - at - 8));
  }
  return ids;
}

enum class TossedInto { kJam, kMsg };
std::string AreaName(TossedInto kind) { return kind == TossedInto::kJam ? "Jam" : "Msg"; }
// GoogleTest finds this by argument lookup and prints the area name for a parameter instead of a
// bare number.
void PrintTo(TossedInto kind, std::ostream* os) { *os << AreaName(kind); }

class CrashmailTossTest : public DigestRunTest, public ::testing::WithParamInterface<TossedInto> {
 protected:
  // Both areas are set up for either parameter; only msgArea decides which one the packet is for,
  // so it must match a tag given to system here.
  CrashmailTossTest()
      : system("2:5020/9999", {{"DIGEST.JAM", "JAM", "digest"}, {"DIGEST.MSG", "MSG", "digestmsg"}}) {
    // The packet goes straight into the tosser's inbound instead of the fixture's scratch
    // directory, with the trailing separator that destinationDir needs.
    run.settings.destinationDir = ShortString(system.Inbound() + "/");
    run.settings.msgArea = GetParam() == TossedInto::kJam ? "DIGEST.JAM" : "DIGEST.MSG";
    run.settings.msgToName = "All";
    run.settings.msgFromName = "Area Digest Robot";
    run.settings.msgSubject = "New echo areas of the week";
  }

  // Writes the digest and tosses its packet; answers the packet's MSGIDs.
  std::vector<std::string> WriteAndToss(const std::vector<std::string>& lines) {
    ConsoleCapture console;
    // EXPECT, not ASSERT, because ASSERT can only return from a void function. The early return
    // below keeps inbound[0] in range.
    EXPECT_TRUE(WriteDigest({std::vector<ShortString>(lines.begin(), lines.end())}, run)) << console.text();
    const std::vector<std::string> inbound = ListDirectory(system.Inbound());
    EXPECT_EQ(inbound.size(), 1u);
    if (inbound.size() != 1) return {};
    // The IDs are read before the toss, which has to take the packet away: the next call again
    // expects exactly one file in the inbound.
    const std::vector<std::string> ids = MsgIds(ReadFile(system.Inbound() + "/" + inbound[0]));
    system.Toss();
    return ids;
  }

  std::vector<TossedMessage> TossedArea() const {
    return GetParam() == TossedInto::kJam ? ReadJamArea(system.Area("digest")) : ReadMsgArea(system.Area("digestmsg"));
  }

  CrashmailSystem system;
};

// Lines that could get lost or altered on the way: an empty one, bytes above 0x7F, 255 characters,
// and text shaped like a tear line and an origin. The blank after each last hex escape also ends
// it; a following "C" would count as a hex digit.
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
  // The running number makes each line unique, so a line lost, doubled or swapped where messages
  // split shows up in the comparison.
  for (int i = 0; i < 420; ++i) lines.push_back("area " + std::to_string(i) + " " + std::string(90, 'a' + i % 26));
  return lines;
}

TEST_P(CrashmailTossTest, TossesShortAndSplitDigests) {
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  std::vector<std::string> ids = WriteAndToss(ShortDigest());
  const std::vector<std::string> splitIds = WriteAndToss(SplitDigest());
  ASSERT_EQ(ids.size(), 1u);
  ASSERT_EQ(splitIds.size(), 3u);
  // The short digest is tossed first, so its one ID comes before the three of the split digest,
  // the order expected in the area.
  ids.insert(ids.end(), splitIds.begin(), splitIds.end());

  const std::vector<TossedMessage> tossed = TossedArea();
  // This has to stop the test on a mismatch, since ids[i] below relies on 1 + 3 messages.
  ASSERT_EQ(tossed.size(), 4u);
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
    // Message 0 is the short digest; the rest are joined in area order and must give back the
    // split digest without a seam.
    if (i > 0) splitText.insert(splitText.end(), m.lines.begin(), m.lines.end());
  }
  EXPECT_EQ(tossed[0].lines, ShortDigest());
  EXPECT_EQ(splitText, SplitDigest());
}

INSTANTIATE_TEST_SUITE_P(Areas, CrashmailTossTest, ::testing::Values(TossedInto::kJam, TossedInto::kMsg),
                         [](const ::testing::TestParamInfo<TossedInto>& info) { return AreaName(info.param); });

}  // namespace
}  // namespace quorvex::testing
