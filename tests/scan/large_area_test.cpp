// Squish and JAM areas past 2 GiB, whose offsets are unsigned 32 bits: a
// run walks them, reads the report at their end and marks it, and a mark
// that would take a file past 4 GiB is refused with nothing written.

#include <string>
#include <vector>

#include "layouts/byte_layout.h"
#include "report_scanner_fixture.h"
#include "support/sparse_area.h"

namespace quorvex::testing {
namespace {

using Lines = std::vector<std::string>;

// 2 GiB plus 4096 bytes: it fits an unsigned 32-bit offset but turns negative in a signed one.
constexpr std::uint32_t kPast2GiB = 0x80001000;
constexpr char kReportText[] = "Created RU.FAR 2:5020/7\r";
constexpr char kFastEchoSubject[] = "Area database update information";

class LargeAreaTest : public ReportScanTest {
 protected:
  // Checked before any test body, since each one writes files with gigabytes of hole in them.
  void SetUp() override { QUORVEX_REQUIRE_SPARSE_FILES(dir.path()); }

  // The letter, S for Squish or J for JAM, goes straight before the path to form the source. The
  // path has no extension, as each format adds its own.
  void ScanArea(char letter) {
    run.settings.source = ShortString(std::string(1, letter).append(base));
    blocks.item = {"@name"};
    Scan(ScannerKind::FastEcho);
  }
  std::string ReportRun() const {
    return ScanStart() + "encountered creation of area \"RU.FAR\" by 2:5020/7.0.\r\n" +
           "cooking 1 item(s)... cooked\r\n" + PacketLines();
  }
  // A second run finds the report marked: nothing to cook.
  void ExpectMarkedOnTheNextRun() {
    // Cleared first, as the whole console text is compared. The letter is taken from the source
    // that the previous scan set, so ScanArea must have run before.
    console.Clear();
    ScanArea(run.settings.source[0]);
    EXPECT_EQ(console.text(), ScanStart() + "nothing to cook\r\n");
  }

  std::string base = dir / "area";
};

// Control and text each end in a NUL that has to be appended explicitly; one written inside the
// literal would end the string there.
SquishFixtureMessage SquishMessage(std::string from, std::string subject, std::string text) {
  SquishFixtureMessage m;
  m.from = std::move(from);
  m.to = "SysOp";
  m.subject = std::move(subject);
  m.control = std::string("\x01MSGID: 2:5020/1 1a2b3c4d") + '\0';
  m.text = std::move(text) + '\0';
  return m;
}

// The chat message comes first so that the report is the last one, the message the tests place at
// the far offset.
SquishFixtureFiles SquishAreaEndingInAReport() {
  SquishFixture fixture;
  fixture.messages = {SquishMessage("Someone", "Hello", "Just chat.\r"),
                      SquishMessage("FastEcho", kFastEchoSubject, kReportText)};
  return LayOutSquishArea(fixture);
}

JamTestFiles JamAreaEndingInAReport() {
  JamTestArea area;
  area.messages = {JamMessageOf("Someone", "SysOp", "Hello", "Just chat.\r"),
                   JamMessageOf("FastEcho", "SysOp", kFastEchoSubject, kReportText)};
  return LayOutJamArea(area);
}

TEST_F(LargeAreaTest, ASquishReportPast2GiBIsReadAndMarkedInPlace) {
  WriteStretchedSquishArea(base, SquishAreaEndingInAReport(), kPast2GiB);
  const std::uint64_t size = SizeOfFile(base + ".sqd");

  ScanArea('S');
  EXPECT_EQ(console.text(), ReportRun());
  EXPECT_EQ(DigestLines(), Lines{"RU.FAR"});
  // The subject field has a fixed size, so it is compared only up to its first NUL. The file size
  // below must not change, as the mark overwrites the subject where it stands.
  std::string subject = ReadFileAt(base + ".sqd", kPast2GiB + kMsgSubj, kMsgSubjSize);
  EXPECT_EQ(subject.substr(0, subject.find('\0')), kFastEchoMarked);
  EXPECT_EQ(SizeOfFile(base + ".sqd"), size);
  ExpectMarkedOnTheNextRun();
}

TEST_F(LargeAreaTest, AJamReportPast2GiBIsReadAndMarked) {
  WriteStretchedJamArea(base, JamAreaEndingInAReport(), kPast2GiB, kPast2GiB + 16);

  ScanArea('J');
  EXPECT_EQ(console.text(), ReportRun());
  EXPECT_EQ(DigestLines(), Lines{"RU.FAR"});
  // The mark's header lies past 2 GiB too, and the index points at it.
  const std::uint32_t markAt = GetLe32(ReadFile(base + ".jdx"), 12);
  // An index record has 8 bytes with the header offset in its last 4, so the second message's
  // offset is at 8 + 4 = 12.
  EXPECT_GT(markAt, kPast2GiB);
  // The length is given because the signature's fourth byte is a NUL.
  EXPECT_EQ(ReadFileAt(base + ".jhr", markAt, 4), std::string("JAM\0", 4));
  ExpectMarkedOnTheNextRun();
}

TEST_F(LargeAreaTest, AJamMarkThatWouldPass4GiBIsRefusedAndWritesNothing) {
  const JamTestFiles files = JamAreaEndingInAReport();
  const std::size_t headerSize = files.jhr.size() - files.headerAt.back();
  // The last header ends 16 bytes below 0xFFFFFFFF, so the area itself is still readable, but
  // another header doesn't fit. With a header of 200 bytes it starts at 0xFFFFFF27 and ends at
  // 0xFFFFFFEF.
  const auto lastHeaderAt = static_cast<std::uint32_t>(0xFFFFFFFF - headerSize - 16);
  WriteStretchedJamArea(base, files, lastHeaderAt, kPast2GiB);
  // The two huge files are compared by size; the index is small enough to compare whole.
  const std::uint64_t headersSize = SizeOfFile(base + ".jhr"), textsSize = SizeOfFile(base + ".jdt");
  const std::string jdx = ReadFile(base + ".jdx");

  ScanArea('J');
  // The digest is still cooked in full; the refusal comes after it and concerns only the mark.
  EXPECT_EQ(console.text(), ReportRun() + "unable to write message 2, rc=#00002009\r\n");
  EXPECT_EQ(SizeOfFile(base + ".jhr"), headersSize);
  EXPECT_EQ(SizeOfFile(base + ".jdt"), textsSize);
  EXPECT_EQ(ReadFile(base + ".jdx"), jdx);
}

}  // namespace
}  // namespace quorvex::testing
