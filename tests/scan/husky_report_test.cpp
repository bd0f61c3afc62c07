// The reports of the husky robots, one at a time, laid out byte by byte as
// hpt and htick write them: every shape of an hpt entry, what makes a
// message a report of either robot, and what odd text yields.

#include <ostream>
#include <string>
#include <vector>

#include "report_scanner_fixture.h"

namespace quorvex::testing {
namespace {

using Lines = std::vector<std::string>;

std::string Spaces(std::size_t count) { return std::string(count, ' '); }

// hpt's report around its entries: the heading, the rule, and the ending
// of a netmail report.
const std::string kHeading = "Action   Name" + Spaces(49) + "By\r" + std::string(79, '-') + "\r";
const std::string kEnding = " \r--- hpt/lnx\r * Origin: My Node (2:5020/9999)\r";
// Wraps entries into a whole netmail report, so a case spells out only what it varies. Each entry
// brings its own CR; an empty string gives a report with a heading and no entries.
MsgFile HptNetmail(const std::string& entries) { return HptReport(kHeading + entries + kEnding); }

// The address stands under "By": 9 + 8 + 1 + 18 characters up to the closing quote and 26 spaces
// make 62, the same as the 13 of "Action   Name" plus 49.
const std::string kShortEntry = "Created  RU.LINUX \"Linux in Russian\"" + Spaces(26) + "2:5020/52\r";
// The address gains its point, .0, and the empty third field is the uplink, which this entry
// doesn't name.
const std::string kShortItem = "RU.LINUX|2:5020/52.0||Linux in Russian";

// The values are followed directly by a CR, so blanks passed in with them reach the scanner as
// trailing blanks of the line.
std::string HtickText(const std::string& name, const std::string& description) {
  return "\r\rNew filearea: " + name + "\r\rDescription : " + description +
         "\r \r--- htick/lnx\r * Origin: My Node (2:5020/9999)\r";
}

// Works on its own copy of the report and changes only sender and addressee; the text, with its
// SEEN-BY and PATH lines, is up to the caller.
MsgFile EchomailOf(MsgFile report) {
  report.from = "Hpt Robot";
  report.to = "All";
  return report;
}

// One report and everything its scan must leave behind: console lines, digest and mark. The three
// are stated separately because they can differ: a heading without entries gives no digest and is
// still marked.
struct ReportCase {
  std::string name;
  ScannerKind kind;
  MsgFile report;
  // In the order of the report, with repeated tags repeated, unlike the digest. Empty for htick's
  // reports, even when they yield an item.
  std::string announced;  // the console lines of the walk
  // In the order of the packet, which is by name: RU.NOWHERE, RU.HALF, RU.BIG and RU.DOT come out
  // as BIG, DOT, HALF, NOWHERE.
  Lines digest;           // one line per item; none: nothing to cook
  bool marked;
  std::string item = "";  // the item line, when not the reader's usual one
};

// Failures then show the case by its name instead of a dump of the structure's bytes.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// hpt's items show as "@name|@by|@uplink|@comment", htick's as "@name|@comment",
// unless the case names its own item line.
std::vector<ReportCase> EntryShapes() {
  // A line indented by nine spaces or more continues the entry above it, so description and
  // address may each stand on a later line. A tag created twice is announced twice but gives one
  // item, with the first address. Literals such as "a\x01" "AREA:X" are split because the A would
  // otherwise be taken into the hex escape.
  return {
      {"ShortEntry", ScannerKind::Hpt, HptNetmail(kShortEntry), Creation("RU.LINUX", "2:5020/52.0"), {kShortItem}, true},
      {"DescriptionOnTheNextLine", ScannerKind::Hpt,
       HptNetmail("Created  RU.FIDO.HISTORY.AND.TRADITIONS\r" + Spaces(9) +
                  "\"Stories of the old days, told by those who were there\"" + Spaces(2) + "2:5020/1042.3\r"),
       Creation("RU.FIDO.HISTORY.AND.TRADITIONS", "2:5020/1042.3"),
       {"RU.FIDO.HISTORY.AND.TRADITIONS|2:5020/1042.3||Stories of the old days, told by those who were there"},
       true},
      {"NoDescription", ScannerKind::Hpt, HptNetmail("Created  MO.GAMES" + Spaces(45) + "2:5020/1042.7\r"),
       Creation("MO.GAMES", "2:5020/1042.7"), {"MO.GAMES|2:5020/1042.7||"}, true},
      {"RequesterAndUplink", ScannerKind::Hpt,
       HptNetmail("Created  SU.TEST \"Testing\"" + Spaces(30) + "2:5020/52 from 2:5020/0\r"),
       Creation("SU.TEST", "2:5020/52.0"), {"SU.TEST|2:5020/52.0|2:5020/0.0|Testing"}, true},
      {"UplinkWithoutRequester", ScannerKind::Hpt,
       HptNetmail("Created  SU.TEST \"Testing\"" + Spaces(36) + "from 2:5020/0\r"), Creation("SU.TEST"),
       {"SU.TEST||2:5020/0.0|Testing"}, true},
      {"AddressTextOnALineOfItsOwn", ScannerKind::Hpt,
       HptNetmail("Created  SU.PERSONAL.COMPUTERS\r" + Spaces(9) +
                  "\"Personal computers, their software, and the people who use them\"\r" + Spaces(72) + "2:463/3\r"),
       Creation("SU.PERSONAL.COMPUTERS", "2:463/3.0"),
       {"SU.PERSONAL.COMPUTERS|2:463/3.0||Personal computers, their software, and the people who use them"}, true},
      {"EmptyAddressTexts", ScannerKind::Hpt,
       HptNetmail("Created  RU.ANEKDOT \"Jokes\"" + Spaces(35) + "\rCreated  RU.SPAM" + Spaces(46) + "\r"),
       Creation("RU.ANEKDOT") + Creation("RU.SPAM"), {"RU.ANEKDOT|||Jokes", "RU.SPAM|||"}, true},
      {"QuotesInsideTheDescription", ScannerKind::Hpt,
       HptNetmail("Created  RU.QUOTES \"The \"best\" quotes\"" + Spaces(24) + "2:5020/52\r"),
       Creation("RU.QUOTES", "2:5020/52.0"), {"RU.QUOTES|2:5020/52.0||The \"best\" quotes"}, true},
      {"TheSameTagTwice", ScannerKind::Hpt,
       HptNetmail("Created  RU.TWICE" + Spaces(45) + "2:5020/1\rCreated  RU.TWICE" + Spaces(45) + "2:5020/2\r"),
       Creation("RU.TWICE", "2:5020/1.0") + Creation("RU.TWICE", "2:5020/2.0"), {"RU.TWICE|2:5020/1.0||"}, true},
      {"ControlBytesBecomeSpaces", ScannerKind::Hpt,
       HptNetmail("Created  RU.\x1b[2J \"a\x01" "AREA:X\"" + Spaces(34) + "2:5020/52\r"),
       Creation("RU. [2J", "2:5020/52.0"), {"RU. [2J|2:5020/52.0||a AREA:X"}, true},
  };
}

// For hpt the heading decides: control lines may come before it, an entry without it counts for
// nothing, and a heading alone is enough for the mark. For htick it is the "New filearea" line. A
// report of one robot is left unmarked when the scan is for the other.
std::vector<ReportCase> WhatMakesAReport() {
  return {
      {"FlagsLineBeforeTheHeading", ScannerKind::Hpt,
       HptReport("\x01" "FLAGS IMM\r" + kHeading + kShortEntry + kEnding), Creation("RU.LINUX", "2:5020/52.0"),
       {kShortItem}, true},
      {"NetmailOfAPoint", ScannerKind::Hpt,
       HptReport("\x01INTL 2:5020/9999 2:5020/9999\r\x01" "FMPT 1\r\x01TOPT 1\r\x01MSGID: 2:5020/9999.1 6a100002\r"
                 "\x01PID: hpt/lnx 1.9.0-cur 2024-03-02\r" + kHeading + kShortEntry + kEnding),
       Creation("RU.LINUX", "2:5020/52.0"), {kShortItem}, true},
      {"EchomailWithSeenByAndPath", ScannerKind::Hpt,
       EchomailOf(HptReport("\x01MSGID: 2:5020/9999 6a100003\r" + kHeading + kShortEntry +
                            " \r--- \r * Origin: My Node (2:5020/9999)\rSEEN-BY: 5020/9999\r\x01PATH: 5020/9999\r")),
       Creation("RU.LINUX", "2:5020/52.0"), {kShortItem}, true},
      {"NoHeadingIsNoReport", ScannerKind::Hpt, HptReport(kShortEntry + kEnding), "", {}, false},
      {"HeadingWithoutEntries", ScannerKind::Hpt, HptNetmail(""), "", {}, true},
      {"HtickReportUnderHpt", ScannerKind::Hpt, HtickReport(HtickText("LINUXSRC", "Linux sources")), "", {}, false},
      {"HptReportUnderHtick", ScannerKind::Htick, HptNetmail(kShortEntry), "", {}, false},
      {"HtickFileArea", ScannerKind::Htick, HtickReport(HtickText("LINUXSRC", "Linux kernel and tool sources")), "",
       {"LINUXSRC|Linux kernel and tool sources"}, true},
      {"HtickBlanksAfterTheValues", ScannerKind::Htick, HtickReport(HtickText("NODIFF \t ", "  ")), "", {"NODIFF|"},
       true},
      {"HtickWithoutItsAreaLine", ScannerKind::Htick,
       HtickReport("\r\rDescription : Linux sources\r \r--- htick/lnx\r"), "", {}, false},
  };
}

// Nothing is made up from text that hpt would not write.
std::vector<ReportCase> OddText() {
  const std::string longDescription = "\"" + std::string(250, 'x') + "\"";
  // An address that can't be read leaves its field empty, but the area is still announced and
  // cooked; only an entry without a tag is dropped. Eight spaces of indent, one short of a
  // continuation, lose both the description and the address on that line.
  return {
      {"CreatedWithoutTag", ScannerKind::Hpt, HptNetmail("Created\rCreated   \r" + kShortEntry),
       Creation("RU.LINUX", "2:5020/52.0"), {kShortItem}, true},
      {"AddressTextsThatAreNoAddresses", ScannerKind::Hpt,
       HptNetmail("Created  RU.NOWHERE" + Spaces(43) + "somewhere\rCreated  RU.HALF" + Spaces(46) +
                  "2:5020\rCreated  RU.BIG" + Spaces(40) + "99999:1/1 from 1:1/99999\rCreated  RU.DOT" +
                  Spaces(47) + "2:5020/52. from\r"),
       Creation("RU.NOWHERE") + Creation("RU.HALF") + Creation("RU.BIG") + Creation("RU.DOT"),
       {"RU.BIG|||", "RU.DOT|||", "RU.HALF|||", "RU.NOWHERE|||"}, true},
      {"FewerThanNineSpacesEndTheEntry", ScannerKind::Hpt,
       HptNetmail("Created  RU.NEAR\r" + Spaces(8) + "\"Near\"  2:5020/52\r"), Creation("RU.NEAR"),
       {"RU.NEAR|||"}, true},
      // A line is read to its 255th character: the closing quote is cut off,
      // and the address text hpt moved to the next line still counts.
      {"UnterminatedQuoteEndsWithItsLine", ScannerKind::Hpt,
       HptNetmail("Created  RU.LONG\r" + Spaces(9) + longDescription + "\r" + Spaces(70) + "2:5020/52\r"),
       Creation("RU.LONG", "2:5020/52.0"), {std::string(255 - 10, 'x')}, true, "@comment"},
  };
}

class HuskyReportTest : public ReportScanTest, public ::testing::WithParamInterface<ReportCase> {};

// Scans an area holding just the case's report, then checks the console, the digest and the
// subject in turn.
TEST_P(HuskyReportTest, YieldsItsItemsAndIsMarkedWhenItIsAReport) {
  const ReportCase& c = GetParam();
  AddMessage(1, c.report);
  // Each field gets its own place between bars, so a value that is missing or lands in the wrong
  // field changes the line.
  const std::string usualItem = c.kind == ScannerKind::Hpt ? "@name|@by|@uplink|@comment" : "@name|@comment";
  blocks.item = {ShortString(c.item.empty() ? usualItem : c.item)};

  Scan(c.kind);
  // The expected ending follows from the digest: without items there is no packet, and so no
  // packet lines either.
  const std::string cooked = c.digest.empty() ? "nothing to cook\r\n"
                                              : "cooking " + std::to_string(c.digest.size()) +
                                                    " item(s)... cooked\r\n" + PacketLines();
  // The whole text is compared, so an announcement too many fails as surely as one missing.
  EXPECT_EQ(console.text(), ScanStart() + c.announced + cooked);
  // Without items no packet is written, so there would be none to read lines from.
  if (!c.digest.empty()) {
    EXPECT_EQ(DigestLines(), c.digest);
  }
  // The mark is a suffix to the subject; a message that is no report must keep its subject
  // exactly.
  EXPECT_EQ(SubjectOf(1), c.marked ? c.report.subject + " [processed]" : c.report.subject);
}

// The names become part of the test names, so they must be unique within a list and hold only
// letters, digits and underscores.
const auto kCaseName = [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(EntryShapes, HuskyReportTest, ::testing::ValuesIn(EntryShapes()), kCaseName);
INSTANTIATE_TEST_SUITE_P(WhatMakesAReport, HuskyReportTest, ::testing::ValuesIn(WhatMakesAReport()), kCaseName);
INSTANTIATE_TEST_SUITE_P(OddText, HuskyReportTest, ::testing::ValuesIn(OddText()), kCaseName);

}  // namespace
}  // namespace quorvex::testing
