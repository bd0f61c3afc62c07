// Installed as a sysop installs it: cmake --install into a prefix, the
// installed program run on a copy of the installed examples, and crashmail
// tossing the digests into the echo areas the examples name.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "support/crashmail_system.h"

namespace quorvex::testing {
namespace {

// What makes a digest fit to post: lines within 79 columns and without
// trailing spaces, a title of "=" with the date, the rows in the given order
// with every column starting at the same place, and a tear line and an
// origin line at the end.
void ExpectAnnouncement(const TossedMessage& m, const std::string& title,
                        const std::vector<std::vector<std::string>>& rows) {
  for (const std::string& line : m.lines) {
    EXPECT_LE(line.size(), 79u) << line;
    EXPECT_TRUE(line.empty() || line.back() != ' ') << "[" << line << "]";
  }
  bool titled = false;
  for (const std::string& line : m.lines) {
    const std::size_t at = line.find(title);
    if (at == std::string::npos) continue;
    const std::string date = line.substr(at + title.size(), 10);
    titled = line.front() == '=' && line.back() == '=' && date.size() == 10 && date[4] == '-' && date[7] == '-' &&
             date.find_first_not_of("0123456789-") == std::string::npos;
  }
  EXPECT_TRUE(titled) << title;

  std::vector<std::size_t> columns;
  std::size_t previousRow = 0;
  for (const std::vector<std::string>& row : rows) {
    std::size_t index = 0;
    while (index < m.lines.size() && m.lines[index].rfind(" " + row[0] + " ", 0) != 0) ++index;
    ASSERT_LT(index, m.lines.size()) << row[0];
    EXPECT_GT(index, previousRow) << row[0] << " out of order";
    previousRow = index;
    std::size_t at = 0;
    for (std::size_t cell = 0; cell < row.size(); ++cell) {
      at = m.lines[index].find(row[cell], at);
      ASSERT_NE(at, std::string::npos) << row[cell];
      if (columns.size() <= cell) columns.push_back(at);
      EXPECT_EQ(at, columns[cell]) << m.lines[index];
    }
  }

  ASSERT_GE(m.lines.size(), 2u);
  EXPECT_EQ(m.lines[m.lines.size() - 2], "--- Quorvex/os2 v1.2");
  const std::string& origin = m.lines.back();
  EXPECT_EQ(origin.rfind(" * Origin: ", 0), 0u) << origin;
  EXPECT_TRUE(origin.ends_with(" (2:5020/9999)")) << origin;
}

TEST(Install, InstalledProgramDigestsTheInstalledExamplesAndCrashmailTossesThem) {
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  QUORVEX_REQUIRE_TOOL(man, "man", "man-db");
  CrashmailSystem system("2:5020/9999", {{"NEW.AREAS", "MSG", "areas"}, {"NEW.FILEECHOES", "JAM", "fileechoes"}});
  const std::string prefix = system.dir() / "prefix";
  const ProcessResult install =
      RunProcess(QUORVEX_CMAKE_COMMAND, {"--install", QUORVEX_BINARY_DIR, "--prefix", prefix}, "");
  ASSERT_EQ(install.exitCode, 0) << install.output << install.errors;
  for (const char* program : {"quorvex", "quorvex-os2", "quorvex-w32", "quorvex-dpmi"}) {
    EXPECT_EQ(access((prefix + "/bin/" + program).c_str(), X_OK), 0) << program;
  }
  const ProcessResult page = RunInCLocale(man, {"-M", prefix + "/share/man", "quorvex"});
  EXPECT_NE(page.output.find("QUORVEX(1)"), std::string::npos) << page.errors;

  // The trial the examples' README describes: a copy, and a directory for
  // the packets.
  const std::string work = system.dir() / "try";
  std::filesystem::copy(prefix + "/share/doc/quorvex/examples", work, std::filesystem::copy_options::recursive);
  std::filesystem::create_directory(work + "/out");
  const std::string quorvex = prefix + "/bin/quorvex";
  const ProcessResult run = RunProcess(quorvex, {"fastecho:fastecho.tpl", "allfix:allfix.tpl"}, work);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::vector<std::string> packets = ListDirectory(work + "/out");
  ASSERT_EQ(packets.size(), 2u) << run.output;
  for (const std::string& name : packets) {
    std::filesystem::rename(work + "/out/" + name, system.Inbound() + "/" + name);
  }
  system.Toss();

  const std::vector<TossedMessage> areas = ReadMsgArea(system.Area("areas"));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].subject, "New echo areas at 2:5020/9999: 4");
  ExpectAnnouncement(areas[0], " New echo areas at 2:5020/9999, ",
                     {{"MO.GAMES", "2:5020/1042.7"},
                      {"RU.COMPRESS", "2:5030/15.0"},
                      {"RU.FIDO.HISTORY", "2:5020/1042.3"},
                      {"RU.LINUX.NEWS", "2:5020/52.0"}});
  const std::vector<TossedMessage> fileEchoes = ReadJamArea(system.Area("fileechoes"));
  ASSERT_EQ(fileEchoes.size(), 1u);
  EXPECT_EQ(fileEchoes[0].subject, "New file echoes at 2:5020/9999: 2");
  ExpectAnnouncement(fileEchoes[0], " New file echoes at 2:5020/9999, ",
                     {{"FIDONEWS", "FIDONET", "The FidoNews weekly, all issues"},
                      {"LINUXSRC", "UNIX", "Linux kernel and tool sources"}});

  // The reports are marked: a second run has nothing to cook.
  const ProcessResult again = RunProcess(quorvex, {"fastecho:fastecho.tpl", "allfix:allfix.tpl"}, work);
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(ListDirectory(work + "/out"), std::vector<std::string>{});

  // The husky examples digest their robots area into the same two echo areas.
  const ProcessResult husky = RunProcess(quorvex, {"hpt:hpt.tpl", "htick:htick.tpl"}, work);
  EXPECT_EQ(husky.exitCode, 1) << husky.output;
  for (const std::string& name : ListDirectory(work + "/out")) {
    std::filesystem::rename(work + "/out/" + name, system.Inbound() + "/" + name);
  }
  system.Toss();
  EXPECT_EQ(ReadMsgArea(system.Area("areas")).at(1).subject, "New echo areas at 2:5020/9999: 6");
  EXPECT_EQ(ReadJamArea(system.Area("fileechoes")).at(1).subject, "New file echoes at 2:5020/9999: 2");
}

}  // namespace
}  // namespace quorvex::testing
