// Whole runs of the program over the reports of the husky robots, as the
// husky library stored them in a *.MSG, a Squish and a JAM area
// (fixtures/robots): both readers digest their own reports and mark only
// those, the areas still read as the library left them, and a second run
// finds nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "msgbase/squish/squish_chain_check.h"
#include "support/crashmail_system.h"
#include "support/fixtures.h"
#include "support/report_fixtures.h"

namespace quorvex::testing {
namespace {

// The suite's parameter. A value added here needs arms of its own: FormatName(), SourceOf() and
// Folder() end in Jam for anything they don't name, while Stored() falls back to the *.MSG reader.
enum class Format { Msg, Squish, Jam };
std::string FormatName(Format format) {
  return format == Format::Msg ? "Msg" : format == Format::Squish ? "Squish" : "Jam";
}
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Format.
void PrintTo(Format format, std::ostream* os) { *os << FormatName(format); }

const std::string kFixtures = std::string(QUORVEX_SOURCE_DIR) + "/tests/e2e/fixtures/robots";

// The area in the run's directory: "robots/" for *.MSG, the base
// "robots/robots" for the others.
std::string SourceOf(Format format) {
  // The leading M, S or J selects the format and is not part of the path, which Stored() reads
  // without it.
  return format == Format::Msg ? "Mrobots" : format == Format::Squish ? "Srobots/robots" : "Jrobots/robots";
}

// Bars between the fields keep an empty one visible: an area with only a name comes out as
// "RU.SPAM|||".
std::string HptTemplate(Format format) {
  return "source: " + SourceOf(format) + "\n"
         "destination-dir: out\n"
         "destination-pkt-source: 2:5020/1\n"
         "destination-pkt-destination: 2:5020/1\n"
         "destination-msg-area: NEW.AREAS\n"
         "destination-msg-from-address: 2:5020/1\n"
         "destination-msg-subject: @count new area(s)\n"
         "item: @name|@by|@uplink|@comment\n";
}

// No destination-dir or packet addresses here, yet the test looks for this digest in out/ too, so
// the template is run after hpt.tpl in the same run.
std::string HtickTemplate(Format format) {
  return "source: " + SourceOf(format) + "\n"
         "destination-msg-area: NEW.FILEAREAS\n"
         "destination-msg-subject: @count new file area(s)\n"
         "item: @name|@comment\n";
}

// The console lines of the walk over messages 2 and 3; 6 is marked already.
const std::string kHptAnnounced =
    Creation("RU.LINUX", "2:5020/52.0") + Creation("RU.FIDO.HISTORY.AND.TRADITIONS", "2:5020/1042.3") +
    Creation("MO.GAMES", "2:5020/1042.7") + Creation("SU.TEST", "2:5020/52.0") + Creation("RU.ANEKDOT") +
    Creation("RU.SPAM");

// Each test works on its own copy of the area, since a run writes its marks into it.
class HuskyRobotsRun : public ::testing::TestWithParam<Format> {
 protected:
  HuskyRobotsRun() {
    std::filesystem::copy(kFixtures + "/" + Folder(), dir / "robots");
    testing::MakeTestDirectory(dir / "out");
    WriteFile(dir / "hpt.tpl", HptTemplate(GetParam()));
    WriteFile(dir / "htick.tpl", HtickTemplate(GetParam()));
  }
  std::string Folder() const {
    return GetParam() == Format::Msg ? "msg" : GetParam() == Format::Squish ? "squish" : "jam";
  }
  // The area as a reader of the format's bytes alone sees it.
  std::vector<TossedMessage> Stored() const {
    // The *.MSG reader takes the directory itself, the other two the base path without an
    // extension.
    switch (GetParam()) {
      case Format::Squish: return ReadSquishArea(dir / "robots/robots");
      case Format::Jam: return ReadJamArea(dir / "robots/robots");
      default: return ReadMsgArea(dir / "robots");
    }
  }
  // Contents only, without names: callers that index the result or compare two of them rely on the
  // order of ListDirectory().
  std::vector<std::string> AreaFiles() const {
    std::vector<std::string> files;
    for (const std::string& name : ListDirectory(dir / "robots")) files.push_back(ReadFile(dir / ("robots/" + name)));
    return files;
  }
  std::vector<std::string> Packets() const { return ListDirectory(dir / "out"); }
  // The log of a source that cooked the packet-th packet of the run.
  std::string Cooked(std::size_t items, std::size_t packet) const {
    // Name and size come from the packet on disk, so the log is checked against what was really
    // written. at() throws when the packet is absent, so the test asserts the count of packets
    // first.
    const std::string name = Packets().at(packet);
    return "cooking " + std::to_string(items) + " item(s)... cooked\r\nproducing out/" + name + "...\r\n" +
           FinishedLine(ReadFile(dir / ("out/" + name)).size()) + "\r\n";
  }
  // The digest lines of a packet's one message, behind AREA, MSGID and PID.
  std::vector<std::string> Digest(std::size_t packet) const {
    Packet parsed;
    // EXPECT rather than ASSERT, which can't be used in a function that returns a value; hence the
    // separate return for a packet without messages.
    EXPECT_TRUE(ParsePacket(ReadFile(dir / ("out/" + Packets().at(packet))), parsed));
    EXPECT_EQ(parsed.messages.size(), 1u);
    if (parsed.messages.empty()) return {};
    const std::vector<std::string> lines = parsed.messages[0].Lines();
    return std::vector<std::string>(lines.begin() + std::min<std::size_t>(3, lines.size()), lines.end());
  }
  std::string Scan() const { return "hmm.. time to scan \"" + SourceOf(GetParam()) + "\"...\r\n"; }

  TempDir dir;
};

// The dots match the lines of the templates, eight for HptTemplate() and four for HtickTemplate().
const std::string kParsedHpt = "parsing \"hpt.tpl\"........parsed.\r\n";
const std::string kParsedHtick = "parsing \"htick.tpl\"....parsed.\r\n";

TEST_P(HuskyRobotsRun, EachReaderDigestsAndMarksItsOwnReportsOnly) {
  // Taken before the run, so that changing only the subjects below proves that the run left every
  // other compared field alone.
  std::vector<TossedMessage> expected = Stored();
  ASSERT_EQ(expected.size(), 6u);

  const ProcessResult r = RunQuorvex(dir.path(), {"hpt:hpt.tpl", "htick:htick.tpl"});
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_EQ(Packets().size(), 2u) << r.output;
  EXPECT_EQ(r.output, kBanner + kParsedHpt + Scan() + kHptAnnounced + Cooked(6, 0) + kParsedHtick + Scan() +
                          Cooked(2, 1) + EndOfRun());
  // The digest is in order of name, while the console lines follow the messages: RU.LINUX is
  // announced first but stands fourth here.
  EXPECT_EQ(Digest(0), (std::vector<std::string>{
                           "MO.GAMES|2:5020/1042.7||",
                           "RU.ANEKDOT|||Jokes",
                           "RU.FIDO.HISTORY.AND.TRADITIONS|2:5020/1042.3||Stories of the old days, told by those "
                           "who were there",
                           "RU.LINUX|2:5020/52.0||Linux in Russian",
                           "RU.SPAM|||",
                           "SU.TEST|2:5020/52.0|2:5020/0.0|Testing",
                       }));
  EXPECT_EQ(Digest(1), (std::vector<std::string>{"LINUXSRC|Linux kernel and tool sources", "NODIFF|"}));

  // The indexes count from 0, so these are messages 2 and 3 for hpt and 4 and 5 for htick.
  // Messages 1 and 6 must come back as they were.
  expected[1].subject = expected[2].subject = kHptMarked;
  expected[3].subject = expected[4].subject = kHtickMarked;
  EXPECT_EQ(Stored(), expected);
  const std::vector<std::string> marked = AreaFiles();
  // The check takes the first two files of the listing, and an empty string means it found no
  // faults.
  if (GetParam() == Format::Squish) {
    EXPECT_EQ(SquishChainFaults(marked[0], marked[1]), "");
  }

  // The marks of the first run are all that keeps the second from digesting the reports again; the
  // exit code drops from 1 to 0 when nothing is cooked.
  const ProcessResult again = RunQuorvex(dir.path(), {"hpt:hpt.tpl", "htick:htick.tpl"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.output, kBanner + kParsedHpt + Scan() + "nothing to cook\r\n\r\n" + kParsedHtick + Scan() +
                              "nothing to cook\r\n\r\n" + EndOfRun());
  // Compares whole files, so even a rewrite that leaves the messages reading the same would fail
  // here.
  EXPECT_EQ(AreaFiles(), marked);
  EXPECT_EQ(Packets().size(), 2u);
}

// The returned name becomes the last part of the test's name, where googletest accepts only
// letters, digits and underscores, and no duplicates.
INSTANTIATE_TEST_SUITE_P(Formats, HuskyRobotsRun, ::testing::Values(Format::Msg, Format::Squish, Format::Jam),
                         [](const ::testing::TestParamInfo<Format>& info) { return FormatName(info.param); });

// The husky example of examples/: its robots area and the two templates,
// run as the demo runs them.
TEST(HuskyExample, TheTemplatesDigestTheRobotsAreaInColumnsOf79) {
  TempDir dir;
  const std::filesystem::path examples = std::string(QUORVEX_SOURCE_DIR) + "/examples";
  for (const char* entry : {"robots", "hpt.tpl", "htick.tpl"}) {
    std::filesystem::copy(examples / entry, dir / entry, std::filesystem::copy_options::recursive);
  }
  testing::MakeTestDirectory(dir / "out");
  const ProcessResult r = RunQuorvex(dir.path(), {"hpt:hpt.tpl", "htick:htick.tpl"});
  EXPECT_EQ(r.exitCode, 1);
  // The pieces are searched as one string, so nothing may be logged between the scan, the
  // announcements and the cooking. The htick search below likewise allows no announcement lines.
  EXPECT_NE(r.output.find("\"Srobots/robots\"...\r\n" + kHptAnnounced + "cooking 6 item(s)"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("\"Srobots/robots\"...\r\ncooking 2 item(s)"), std::string::npos) << r.output;
  const std::vector<std::string> packets = ListDirectory(dir / "out");
  ASSERT_EQ(packets.size(), 2u);
  std::vector<std::string> lines;
  for (const std::string& name : packets) {
    Packet packet;
    ASSERT_TRUE(ParsePacket(ReadFile(dir / ("out/" + name)), packet));
    ASSERT_EQ(packet.messages.size(), 1u);
    for (const std::string& line : packet.messages[0].Lines()) {
      EXPECT_LE(line.size(), 79u) << line;
      lines.push_back(line);
    }
  }
  // Matches whole lines, so a stray trailing space fails as well.
  const auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // The name with its leading space takes 8 characters and the padding 31, so the first address
  // starts at offset 39; its 11 characters and 6 spaces put the second at 56.
  EXPECT_TRUE(has(" SU.TEST" + std::string(31, ' ') + "2:5020/52.0      2:5020/0.0"));
  EXPECT_TRUE(has("    Stories of the old days, told by those who were there"));
  EXPECT_TRUE(has(" LINUXSRC             Linux kernel and tool sources"));
}

}  // namespace
}  // namespace quorvex::testing
