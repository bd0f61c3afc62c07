// Whole runs of the program over Squish report areas: the area the husky
// library wrote, the same area damaged, the area while a tosser holds it,
// and the Squish example of examples/.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "msgbase/squish/squish_chain_check.h"
#include "support/fixtures.h"
#include "support/tosser_lock.h"
#include "support/report_fixtures.h"

namespace quorvex::testing {
namespace {

using namespace std::chrono_literals;

const char kFastEcho[] =
    "source: Sreports\n"
    "destination-dir: out\n"
    "destination-pkt-source: 2:5020/9999\n"
    "destination-pkt-destination: 2:5020/52\n"
    "destination-msg-area: NEW.AREAS\n"
    "destination-msg-from-address: 2:5020/9999\n"
    "destination-msg-subject: @count new area(s)\n"
    "item: @name by @by\n";

const char kAllfix[] =
    "source: Sreports\n"
    "destination-msg-area: NEW.FILES\n"
    "item: @name|@comment|@dest|@group|@systems\n";

// The two reports of the husky library's area: messages 2 and 3, in the
// frames at 0x2B7 and 0x43E. Message 5 (UMSGID 6) is marked already.
constexpr std::size_t kFastEchoFrame = 0x2B7;
constexpr std::size_t kAllfixFrame = 0x43E;
constexpr std::size_t kSubject = 28 + 76;

const std::string kFastEchoItems =
    "encountered creation of area \"RU.LINUX.NEWS\" by 2:5020/52.0.\r\n"
    "encountered creation of area \"RU.FIDO.HISTORY\" by 2:5020/1042.3.\r\n"
    "encountered creation of area \"MO.GAMES\" by 2:5020/1042.7.\r\n"
    "encountered creation of area \"SU.TEST\" by 2:5020/1042.7.\r\n";

std::string Fixture(std::string_view extension) {
  return ReadFile(std::string(QUORVEX_SOURCE_DIR) + "/tests/msgbase/squish/fixtures/reports." + std::string(extension));
}

class SquishRun : public ::testing::Test {
 protected:
  SquishRun() {
    testing::MakeTestDirectory(dir / "out");
    WriteFile(dir / "fe.tpl", kFastEcho);
    WriteFile(dir / "af.tpl", kAllfix);
    WriteFile(dir / "reports.sqd", sqd);
    WriteFile(dir / "reports.sqi", sqi);
  }
  std::vector<std::string> Packets() { return ListDirectory(dir / "out"); }
  // The log of a source that cooks a packet; the packets are taken in the order made.
  std::string Cooked(std::size_t items, std::size_t packet) {
    const std::string name = Packets().at(packet);
    return "cooking " + std::to_string(items) + " item(s)... cooked\r\nproducing out/" + name + "...\r\n" +
           FinishedLine(ReadFile(dir / ("out/" + name)).size()) + "\r\n";
  }
  // The fixture with the subject of the report in the frame marked: the
  // subject field is all a mark writes.
  static void Mark(std::string& area, std::size_t frame, const std::string& marked) {
    area.replace(frame + kSubject, marked.size() + 1, marked + '\0');
  }

  TempDir dir;
  const std::string sqd = Fixture("sqd");
  const std::string sqi = Fixture("sqi");
};

const std::string kParsedFastEcho = "parsing \"fe.tpl\"........parsed.\r\n";
const std::string kParsedAllfix = "parsing \"af.tpl\"...parsed.\r\n";
const std::string kScan = "hmm.. time to scan \"Sreports\"...\r\n";

TEST_F(SquishRun, BothReadersDigestTheirReportsAndMarkOnlyThem) {
  const ProcessResult r = RunQuorvex(dir.path(), {"fastecho:fe.tpl", "allfix:af.tpl"});
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(Packets().size(), 2u);
  EXPECT_EQ(r.output, kBanner + kParsedFastEcho + kScan + kFastEchoItems + Cooked(4, 0) + kParsedAllfix + kScan +
                          Cooked(1, 1) + EndOfRun());
  Packet digest;
  ASSERT_TRUE(ParsePacket(ReadFile(dir / ("out/" + Packets()[1])), digest));
  EXPECT_EQ(digest.messages.at(0).Lines().back(),
            "LINUXSRC|Linux kernel and tool sources|/srv/files/linuxsrc|UNIX|2:5020/52 2:5020/1042");

  std::string expected = sqd;
  Mark(expected, kFastEchoFrame, kFastEchoMarked);
  Mark(expected, kAllfixFrame, kAllfixMarked);
  const std::string after = ReadFile(dir / "reports.sqd");
  EXPECT_EQ(after, expected);
  EXPECT_EQ(ReadFile(dir / "reports.sqi"), sqi);
  EXPECT_EQ(SquishChainFaults(after, sqi), "");

  const ProcessResult again = RunQuorvex(dir.path(), {"fastecho:fe.tpl", "allfix:af.tpl"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.output, kBanner + kParsedFastEcho + kScan + "nothing to cook\r\n\r\n" + kParsedAllfix + kScan +
                              "nothing to cook\r\n\r\n" + EndOfRun());
  EXPECT_EQ(ReadFile(dir / "reports.sqd"), expected);
  EXPECT_EQ(Packets().size(), 2u);
}

TEST_F(SquishRun, DamagedMessagesAreNamedWithTheirCodesAndTheReportIsStillDigested) {
  std::string damaged = sqd;
  damaged[0x100] = 'X';  // message 1 without its frame id
  damaged.replace(0x71C + 16, 4, std::string("\xA0\x86\x01\x00", 4));  // message 4 claims 100000 bytes
  WriteFile(dir / "reports.sqd", damaged);
  const ProcessResult r = RunQuorvex(dir.path(), {"fastecho:fe.tpl"});
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(Packets().size(), 1u);
  EXPECT_EQ(r.output, kBanner + kParsedFastEcho + kScan + "unable to open message #1, rc=#00003007\r\n" +
                          kFastEchoItems + "unable to open message #4, rc=#00003008\r\n" + Cooked(4, 0) + EndOfRun());
  Mark(damaged, kFastEchoFrame, kFastEchoMarked);
  EXPECT_EQ(ReadFile(dir / "reports.sqd"), damaged);
}

// A report whose frame claims room past the end of the file could not be
// rewritten in it; its mark writes the subject alone, so the next run does
// not announce it again.
TEST_F(SquishRun, AReportWhoseFrameClaimsRoomPastTheFileIsMarkedOnce) {
  std::string damaged = sqd;
  damaged.replace(kFastEchoFrame + 12, 4, std::string("\xA0\x86\x01\x00", 4));  // 100000 bytes of room
  WriteFile(dir / "reports.sqd", damaged);
  EXPECT_EQ(RunQuorvex(dir.path(), {"fastecho:fe.tpl"}).exitCode, 1);
  Mark(damaged, kFastEchoFrame, kFastEchoMarked);
  EXPECT_EQ(ReadFile(dir / "reports.sqd"), damaged);
  const ProcessResult again = RunQuorvex(dir.path(), {"fastecho:fe.tpl"});
  EXPECT_EQ(again.output, kBanner + kParsedFastEcho + kScan + "nothing to cook\r\n\r\n" + EndOfRun());
}

TEST_F(SquishRun, ARunWaitsForTheTosserThatHoldsTheAreaAndWritesNothingMeanwhile) {
  Tosser tosser(dir / "reports.sqd", 1000ms);
  ASSERT_TRUE(tosser.Held());
  const ProcessResult r = RunQuorvex(dir.path(), {"fastecho:fe.tpl"});
  EXPECT_TRUE(tosser.HasLetGo());
  EXPECT_TRUE(tosser.SawFileUnchanged());
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(Packets().size(), 1u);
  EXPECT_EQ(r.output, kBanner + kParsedFastEcho + kScan + kFastEchoItems + Cooked(4, 0) + EndOfRun());
  std::string expected = sqd;
  Mark(expected, kFastEchoFrame, kFastEchoMarked);
  EXPECT_EQ(ReadFile(dir / "reports.sqd"), expected);
}

TEST_F(SquishRun, TheSquishExampleDigestsItsFastEchoReport) {
  const std::string examples = std::string(QUORVEX_SOURCE_DIR) + "/examples/";
  testing::MakeTestDirectory(dir / "squish");
  for (const char* name : {"squish/reports.sqd", "squish/reports.sqi", "squish.tpl"}) {
    WriteFile(dir / name, ReadFile(examples + name));
  }
  const ProcessResult r = RunQuorvex(dir.path(), {"fastecho:squish.tpl"});
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(Packets().size(), 1u);
  EXPECT_NE(r.output.find("hmm.. time to scan \"Ssquish/reports\"...\r\n" + kFastEchoItems + "cooking 4 item(s)"),
            std::string::npos)
      << r.output;
  Packet digest;
  ASSERT_TRUE(ParsePacket(ReadFile(dir / ("out/" + Packets()[0])), digest));
  const std::vector<std::string> lines = digest.messages.at(0).Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), " RU.FIDO.HISTORY                          2:5020/1042.3"), lines.end());
}

}  // namespace
}  // namespace quorvex::testing
