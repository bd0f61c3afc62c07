// The manual page as a sysop reads it: it renders without a warning, names
// every command of the macro language, and its examples give what it says
// they give when the program runs them.

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "fido/profile.h"
#include "macro/macro_engine.h"
#include "support/fixtures.h"
#include "support/report_fixtures.h"

namespace quorvex::testing {
namespace {

const std::string kPage = std::string(QUORVEX_SOURCE_DIR) + "/doc/quorvex.1";

// The few escapes the examples use, as the reader sees them.
std::string Unescaped(const std::string& line) {
  static const std::pair<std::string, std::string> kEscapes[] = {
      {"\\-", "-"}, {"\\e", "\\"}, {"\\&", ""}, {"\\(aq", "'"}};
  std::string out;
  for (std::size_t at = 0; at < line.size();) {
    bool replaced = false;
    for (const auto& [escape, text] : kEscapes) {
      if (line.compare(at, escape.size(), escape) == 0) {
        out += text;
        at += escape.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += line[at++];
  }
  return out;
}

// An example of the page: template lines, then the digest lines they give.
struct PageExample {
  std::vector<std::string> templateLines, digest;
};

// Each 'example' comment is followed by two .EX blocks.
std::vector<PageExample> Examples() {
  const std::vector<std::string> lines = SplitLines(ReadFile(kPage));
  std::vector<PageExample> examples;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != ".\\\" example") continue;
    std::vector<std::string>* blocks[] = {&examples.emplace_back().templateLines, &examples.back().digest};
    for (std::vector<std::string>* block : blocks) {
      while (i < lines.size() && lines[i] != ".EX") ++i;
      for (++i; i < lines.size() && lines[i] != ".EE"; ++i) block->push_back(Unescaped(lines[i]));
    }
  }
  return examples;
}

TEST(ManualPage, RendersWithoutWarnings) {
  QUORVEX_REQUIRE_TOOL(man, "man", "man-db");
  QUORVEX_REQUIRE_TOOL(groff, "groff", "groff-base");
  const ProcessResult shown = RunInCLocale(man, {"--warnings", "-l", kPage});
  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_EQ(shown.errors, "");
  EXPECT_NE(shown.output.find("QUORVEX(1)"), std::string::npos);
  // groff with every warning, man's included.
  const ProcessResult checked = RunInCLocale(groff, {"-ww", "-z", "-b", "-man", "-Tutf8", kPage});
  EXPECT_EQ(checked.exitCode, 0);
  EXPECT_EQ(checked.errors, "");
}

TEST(ManualPage, EveryCommandHasAnEntryAndAnExample) {
  const std::string page = ReadFile(kPage);
  const std::vector<PageExample> examples = Examples();
  MacroEngine engine(Profile::os2);
  for (std::size_t i = 1; i <= engine.EntryCount(); ++i) {
    if (!engine.EntryAt(i).IsCommand()) continue;
    std::string name = engine.EntryAt(i).Name().str();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(page.find("\n.BI \"" + name + " "), std::string::npos) << name << " has no entry";
    bool used = false;
    for (const PageExample& example : examples) {
      for (const std::string& line : example.templateLines) {
        const std::size_t value = line.find(": ");
        used = used || (value != std::string::npos && line.compare(value + 2, name.size() + 1, name + " ") == 0);
      }
    }
    EXPECT_TRUE(used) << name << " has no example";
  }
}

// Every example cooked from one FastEcho report that announces RU.LINUX,
// created by 2:5020/52.
TEST(ManualPage, ExamplesGiveTheLinesThePageShows) {
  const std::vector<PageExample> examples = Examples();
  ASSERT_GE(examples.size(), 15u);
  for (const PageExample& example : examples) {
    TempDir dir;
    testing::MakeTestDirectory(dir / "reports");
    testing::MakeTestDirectory(dir / "out");
    WriteFile(dir / "reports/1.msg",
              BuildMsgFile(FastEchoReport("\x01MSGID: 2:5020/9999 00000001\rCreated RU.LINUX 2:5020/52\r")));
    std::string tpl =
        "source: Mreports\ndestination-dir: out\ndestination-msg-area: TEST\n"
        "destination-msg-from-address: 2:5020/9999\n";
    for (const std::string& line : example.templateLines) tpl += line + "\n";
    WriteFile(dir / "t.tpl", tpl);
    const ProcessResult run = RunQuorvex(dir.path(), {"fastecho:t.tpl"});
    const std::vector<std::string> packets = ListDirectory(dir / "out");
    ASSERT_EQ(packets.size(), 1u) << run.output;
    Packet packet;
    ASSERT_TRUE(ParsePacket(ReadFile(dir / ("out/" + packets[0])), packet));
    ASSERT_EQ(packet.messages.size(), 1u);
    const std::vector<std::string> lines = packet.messages[0].Lines();
    ASSERT_GE(lines.size(), 3u);  // AREA, MSGID, PID
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), example.digest) << tpl;
  }
}

}  // namespace
}  // namespace quorvex::testing
