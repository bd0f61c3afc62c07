/*
 * Writes small templates into a scratch directory, runs ParseTemplate on them and compares the
 * settings, the blocks and the exact console text. Most tests go through Parse, which writes t.tpl
 * and hands it to ParseFile; those about the file itself call ParseFile with a path of their own,
 * and one drives TemplateEntryReader directly to see line numbers. GoogleTest makes a new fixture
 * for each test, so no template is left over from another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/console_capture.h"
#include "support/irregular_files.h"
#include "support/test_support.h"
#include "template/template.h"

namespace quorvex {
namespace {

using testing::ConsoleCapture;
using testing::TempDir;
using testing::WriteFile;

// All that one parse leaves behind. The settings begin as those passed in, the blocks begin empty.
struct Parsed {
  bool opened = false;
  std::string console;
  TemplateSettings settings;
  TemplateBlocks blocks;
};

class TemplateParserTest : public ::testing::Test {
 protected:
  // Parses text as the file t.tpl into the given settings.
  Parsed Parse(std::string_view text, const TemplateSettings& before = {}) {
    WriteFile(dir_ / "t.tpl", text);
    return ParseFile(dir_ / "t.tpl", before);
  }
  static Parsed ParseFile(const std::string& path, const TemplateSettings& before = {}) {
    Parsed parsed;
    parsed.settings = before;
    // The capture has to be in place before the parse, and its text is copied out before it goes.
    const ConsoleCapture console;
    parsed.opened = ParseTemplate(path, Profile::os2, parsed.settings, parsed.blocks);
    parsed.console = console.text();
    return parsed;
  }
  // The console text of a file that was opened; middle is what the entries print, a dot for each
  // and a complaint for an unknown key.
  std::string Progress(std::string_view middle) { return "parsing \"" + (dir_ / "t.tpl") + "\"" + std::string(middle) + "parsed.\r\n"; }

  TempDir dir_;
};

TEST_F(TemplateParserTest, ReadsEveryKeyOfACompleteTemplate) {
  Parsed p = Parse(
      "source: Mreports\r\n"
      "destination-dir: out\r\n"
      "destination-pkt-source: 2:5020/9999.1\r\n"
      "destination-pkt-destination: 2:5020/52\r\n"
      "destination-pkt-password: longpassword\r\n"
      "destination-msg-area: NEW.AREAS\r\n"
      "destination-msg-from-address: 2:5020/9999\r\n"
      "destination-msg-from-name: Robot\r\n"
      "destination-msg-to-name: All\r\n"
      "destination-msg-subject: @count new\r\n"
      "destination-msg-chrs: CP866 2\r\n"
      "destination-msg-tzutc: auto\r\n"
      "header: Hello\r\n"
      "item: @name\r\n"
      "footer: bye\r\n"
      "header:\r\n");
  ASSERT_TRUE(p.opened);
  // Sixteen entries, sixteen dots: the empty header at the end counts like the others.
  EXPECT_EQ(p.console, Progress("................"));
  EXPECT_EQ(p.settings.source, "Mreports");
  // The template says "out"; the separator is added by the parser.
  EXPECT_EQ(p.settings.destinationDir, "out/");
  EXPECT_EQ(p.settings.pktSource, (FidoAddress{2, 5020, 9999, 1}));
  // An address without a point gets point 0.
  EXPECT_EQ(p.settings.pktDestination, (FidoAddress{2, 5020, 52, 0}));
  // Cut to eight characters.
  EXPECT_EQ(p.settings.pktPassword, "longpass");
  EXPECT_EQ(p.settings.msgArea, "NEW.AREAS");
  EXPECT_EQ(p.settings.msgFromAddress, (FidoAddress{2, 5020, 9999, 0}));
  EXPECT_EQ(p.settings.msgFromName, "Robot");
  EXPECT_EQ(p.settings.msgToName, "All");
  EXPECT_EQ(p.settings.msgSubject, "@count new");
  EXPECT_EQ(p.settings.msgChrs, "CP866 2");
  EXPECT_EQ(p.settings.msgTzutc, "auto");
  ASSERT_EQ(p.blocks.header.size(), 2u);
  EXPECT_EQ(p.blocks.header[0], "Hello");
  // A key without a value still adds a line, which is how a template asks for an empty one.
  EXPECT_EQ(p.blocks.header[1], "");
  ASSERT_EQ(p.blocks.item.size(), 1u);
  EXPECT_EQ(p.blocks.item[0], "@name");
  ASSERT_EQ(p.blocks.footer.size(), 1u);
}

TEST_F(TemplateParserTest, ClassifiesLinesAsTheLanguageSays) {
  // Lines that begin with ";", "%" or "/", blank lines and lines without a colon print nothing. A
  // key must match exactly, in its case and without blanks around it, or it costs a dot and a
  // complaint; a comment sign after blanks is part of such a key. Colons in front are skipped. CR,
  // LF and CR LF each end a line, the last line needs no end, and the byte 0x1A ends the file, so
  // "header: b" after it is not seen.
  struct Case {
    const char* text;
    const char* progress;  // between the quoted path and "parsed."
    std::size_t headerLines;
  } cases[] = {
      {"; comment: with colon\r% also: one\r/ and: this\r", "", 0},
      {"\r\n\r\n   \r\nfree text without colon\r\n", "", 0},
      {":\r\n", ".WTF? \"\"\r\n", 0},
      {"header : x\r\n", ".WTF? \"header \"\r\n", 0},
      {" header: x\r\n", ".WTF? \" header\"\r\n", 0},
      {"Header: x\r\n", ".WTF? \"Header\"\r\n", 0},
      {"  ; header: x\r\n", ".WTF? \"  ; header\"\r\n", 0},
      {"::header: x\r\n", ".", 1},
      {"header: a\rheader: b\nheader: c\r\nfooter: d", "....", 3},
      {"header: a\x1aheader: b\r\n", ".", 1},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.text);
    EXPECT_EQ(p.console, Progress(c.progress)) << c.text;
    EXPECT_EQ(p.blocks.header.size(), c.headerLines) << c.text;
  }
}

TEST_F(TemplateParserTest, ValueIsEverythingAfterTheFirstSpace) {
  // The first blank after the key's colon starts the value, wherever it stands: "header:x y" gives
  // "y", "header:nospace" has no blank and gives nothing, and of two blanks the second belongs to
  // the value.
  struct Case {
    const char* line;
    const char* value;
  } cases[] = {
      {"header: text", "text"},
      {"header:  two spaces", " two spaces"},
      {"header:nospace", ""},
      {"header:x y", "y"},
      {"header: a:b c", "a:b c"},
      {"header:", ""},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(std::string(c.line) + "\r\n");
    ASSERT_EQ(p.blocks.header.size(), 1u) << c.line;
    EXPECT_EQ(p.blocks.header[0], c.value) << c.line;
  }
}

TEST_F(TemplateParserTest, LongLinesAreCutAt255AndTheRestSkipped) {
  std::string line = "header: " + std::string(400, 'x');
  Parsed p = Parse(line + "\r\nfooter: after\r\n");
  ASSERT_EQ(p.blocks.header.size(), 1u);
  // The limit counts the whole line: "header: " takes 8 of the 255 characters, which leaves 247.
  // The cut-off rest must not turn up as a line of its own, and the footer after it must still be
  // read.
  EXPECT_EQ(p.blocks.header[0], std::string(255 - 8, 'x'));
  ASSERT_EQ(p.blocks.footer.size(), 1u);
  EXPECT_EQ(p.blocks.footer[0], "after");
}

TEST_F(TemplateParserTest, ALongUnknownKeyIsEchoedWhole) {
  // With ": v" the line has 253 characters, just under the cut at 255, so the colon is still
  // found.
  const std::string key(250, 'k');
  Parsed p = Parse(key + ": v\r\nheader: x\r\n");
  EXPECT_EQ(p.console, Progress(".WTF? \"" + key + "\"\r\n."));
}

TEST_F(TemplateParserTest, AMegabyteOnOneLineIsOneEntry) {
  // No line end follows at all. The single dot shows that the rest of the megabyte is not split
  // into further entries.
  Parsed p = Parse("header: " + std::string(1 << 20, 'y'));
  EXPECT_EQ(p.console, Progress("."));
  ASSERT_EQ(p.blocks.header.size(), 1u);
  EXPECT_EQ(p.blocks.header[0].size(), 255u - 8);
}

TEST_F(TemplateParserTest, SettingsCarryOverAndAddressesAreRelative) {
  TemplateSettings before;
  before.pktPassword = "secret";
  before.source = "Mold";
  before.pktSource = FidoAddress{2, 5020, 1, 3};
  before.destinationDir = "out/";
  // "60/200" names no zone and keeps the 2 from before, but the old point 3 gives way to 0. An
  // empty destination-dir clears the old one and gets no separator, while the password, which the
  // template does not name, stays.
  Parsed p = Parse("destination-pkt-source: 60/200\r\nsource: Mnew\r\ndestination-dir:\r\n", before);
  EXPECT_EQ(p.settings.pktPassword, "secret");
  EXPECT_EQ(p.settings.source, "Mnew");
  EXPECT_EQ(p.settings.pktSource, (FidoAddress{2, 60, 200, 0}));
  EXPECT_EQ(p.settings.destinationDir, "");
}

// A blank after an address would make its last part 0.
TEST_F(TemplateParserTest, AddressesAreReadWithoutTheBlanksAroundThem) {
  // Tabs are dropped like blanks, on both sides of an address. The name loses only the one blank
  // that starts its value.
  Parsed p = Parse(
      "destination-pkt-source: 2:5020/52 \r\n"
      "destination-pkt-destination:  \t2:5020/9999.1\t\r\n"
      "destination-msg-from-address: 2:5020/1 \t \r\n"
      "destination-msg-from-name:  Robot \r\n");
  EXPECT_EQ(p.settings.pktSource, (FidoAddress{2, 5020, 52, 0}));
  EXPECT_EQ(p.settings.pktDestination, (FidoAddress{2, 5020, 9999, 1}));
  EXPECT_EQ(p.settings.msgFromAddress, (FidoAddress{2, 5020, 1, 0}));
  EXPECT_EQ(p.settings.msgFromName, " Robot ");  // other values are taken as written
}

TEST_F(TemplateParserTest, DestinationDirGetsOneSeparator) {
  for (const char* dir : {"out", "out/", "out\\"}) {
    Parsed p = Parse(std::string("destination-dir: ") + dir + "\n");
    // Only "out" ends in 't' and gains a slash; a slash or a backslash already there is kept as it
    // is.
    const std::string expected = std::string(dir).back() == 't' ? std::string(dir) + "/" : std::string(dir);
    EXPECT_EQ(p.settings.destinationDir, expected);
  }
}

// What is no regular file is refused at once: a pipe nobody writes would
// hold the run, a device would never end its line.
TEST_F(TemplateParserTest, UnopenableFilesReportTheirDosCode) {
  struct Case {
    // A string of its own, since the paths below are built as temporaries that a plain pointer
    // would outlive.
    std::string path;
    const char* code;
  };
  // Code 2 stands for a missing file, 3 for a missing directory on the way to it, 5 for something
  // that is there but refused. An empty path counts as a missing file.
  std::vector<Case> cases = {
      {dir_ / "missing.tpl", "00000002"},
      {dir_ / "nodir/x.tpl", "00000003"},
      {dir_.path(), "00000005"},
      {"", "00000002"},
  };
  for (const std::string& irregular : testing::IrregularFiles(dir_)) cases.push_back({irregular, "00000005"});
  for (const Case& c : cases) {
    const Parsed parsed = ParseFile(c.path);
    EXPECT_FALSE(parsed.opened);
    // The complaint is the whole output: "parsing" is not printed for a file that did not open.
    EXPECT_EQ(parsed.console, "WTF? unable to open \"" + c.path + "\", rc=#" + c.code + "\r\n");
  }
}

TEST_F(TemplateParserTest, EntriesKnowTheirLineAcrossEveryLineEnd) {
  WriteFile(dir_ / "t.tpl", "; comment: x\r\nheader: a\rno colon\n\nitem: b c\r\n::footer: d\x1aheader: gone\n");
  TemplateEntryReader reader(dir_ / "t.tpl", Profile::os2);
  ASSERT_TRUE(reader.IsOpen());
  std::vector<std::string> entries;
  for (TemplateEntry e; reader.Next(e);) {
    entries.push_back(std::to_string(e.line) + " " + e.key.str() + "=" + e.value.str());
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"2 header=a", "5 item=b c", "6 footer=d"}));
}

TEST_F(TemplateParserTest, FindsTheFileRegardlessOfLetterCase) {
  // Where the file system tells letter cases apart, the name asked for below does not exist as
  // written, so the parser has to find this file by comparing names without case.
  WriteFile(dir_ / "Digest.TPL", "header: x\n");
  const Parsed parsed = ParseFile(dir_ / "digest.tpl");
  EXPECT_TRUE(parsed.opened);
  EXPECT_EQ(parsed.blocks.header.size(), 1u);
}

}  // namespace
}  // namespace quorvex
