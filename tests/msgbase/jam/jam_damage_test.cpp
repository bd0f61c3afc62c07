// Damaged JAM areas: every length and offset is held against the file
// sizes, a damaged message fails with its code, and the rest of the area is
// read and written as usual.

#include <gtest/gtest.h>

#include "area_dump.h"
#include "jam_area_fixture.h"
#include "peek_check.h"

namespace quorvex::testing {
namespace {

void Patch32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  std::string le;
  PutLe32(le, value);
  bytes.replace(offset, 4, le);
}

struct Damage {
  const char* subject;
  // Changes the laid out files; at is the message's header offset, index
  // its index record's offset.
  void (*apply)(JamTestFiles& files, std::size_t at, std::size_t index);
  const char* shows;  // in the description of the area
};

const Damage kDamages[] = {
    {"good", [](JamTestFiles&, std::size_t, std::size_t) {}, "subject: good\n"},
    {"header past the end",
     [](JamTestFiles& files, std::size_t, std::size_t index) {
       Patch32(files.jdx, index + 4, static_cast<std::uint32_t>(files.jhr.size() + 100));
     },
     "cannot open, rc=00002007\n"},
    {"negative header offset",
     [](JamTestFiles& files, std::size_t, std::size_t index) { Patch32(files.jdx, index + 4, 0x80000000); },
     "cannot open, rc=00002007\n"},
    {"text past the end",
     [](JamTestFiles& files, std::size_t at, std::size_t) {
       Patch32(files.jhr, at + kHdrTxtOffset, static_cast<std::uint32_t>(files.jdt.size() + 1));
     },
     "cannot open, rc=00002008\n"},
    {"text running past the end",
     [](JamTestFiles& files, std::size_t at, std::size_t) {
       Patch32(files.jhr, at + kHdrTxtLen, static_cast<std::uint32_t>(files.jdt.size()));
     },
     "cannot open, rc=00002008\n"},
    {"a text of 2 GiB",
     [](JamTestFiles& files, std::size_t at, std::size_t) { Patch32(files.jhr, at + kHdrTxtLen, 0x7FFFFFFF); },
     "cannot open, rc=00002008\n"},
    {"subfields past the end",
     [](JamTestFiles& files, std::size_t at, std::size_t) { Patch32(files.jhr, at + kHdrSubfieldLen, 0x00FFFFFF); },
     "cannot open, rc=00002006\n"},
    // Its first subfield claims more than the area holds: nothing of it is read.
    {"a subfield past its area",
     [](JamTestFiles& files, std::size_t at, std::size_t) { Patch32(files.jhr, at + kFixedHeaderSize + 4, 5000); },
     "from: \nto: \nsubject: \n"},
    {"good", [](JamTestFiles&, std::size_t, std::size_t) {}, "subject: good\n"},
};

class JamDamage : public JamAreaTest {
 protected:
  // The damages in a row, and last a header that the end of the header file cuts.
  void LayDamagedArea(std::uint32_t activeMsgs) {
    JamTestArea area;
    for (const Damage& damage : kDamages) area.messages.push_back(PlainMessage(damage.subject));
    area.messages.push_back(PlainMessage("cut by the end of the file"));
    area.activeMsgs = activeMsgs;
    files_ = LayOutJamArea(area);
    for (std::size_t i = 0; i < std::size(kDamages); ++i) kDamages[i].apply(files_, files_.headerAt[i], i * 8);
    files_.jhr.resize(files_.headerAt.back() + 40);
    WriteJamFiles(base_, files_);
  }
};

// The names of a damaged message are never read without an open either, in
// either way of numbering.
TEST_F(JamDamage, OnlyTheMessagesThatOpenHaveTheirNamesPeeked) {
  LayDamagedArea(10);
  for (const Profile* profile : {&Profile::os2, &Profile::w32}) {
    ASSERT_TRUE(Open(*profile));
    const std::vector<std::int32_t> peeked = ExpectPeeksAgreeWithOpens(*jam_);
    EXPECT_EQ(peeked, (std::vector<std::int32_t>{1, 8, 9})) << profile->tag;
    jam_.reset();
  }
}

TEST_F(JamDamage, EveryDamagedMessageFailsWithItsCodeAndTheOthersRead) {
  for (const std::uint32_t activeMsgs : {10u, 50u}) {  // ActiveMsgs as the index says, and larger
    LayDamagedArea(activeMsgs);
    ASSERT_TRUE(Open());
    EXPECT_EQ(jam_->MessageCount(), 10);
    const std::string area = DescribeArea(*jam_);
    std::size_t at = 0;
    for (std::size_t i = 0; i < std::size(kDamages); ++i) {
      // Built by appending: g++ 12 at -O3 warns (-Wrestrict) about "#" + a temporary.
      const std::string number = std::string("#").append(std::to_string(i + 1)).append("\n");
      at = area.find(number, at);
      ASSERT_NE(at, std::string::npos) << number << area;
      const std::string message = area.substr(at, area.find("\n#", at) + 1 - at);
      EXPECT_NE(message.find(kDamages[i].shows), std::string::npos) << kDamages[i].subject << ":\n" << message;
    }
    EXPECT_NE(area.find("#10\ncannot open, rc=00002006\n"), std::string::npos) << area;
    jam_.reset();
  }
}

// Which messages open is told before the first write: what the marks append
// behind the damaged records' claims leaves zeros where those records point.
TEST_F(JamDamage, TheMessagesAroundTheDamageAreMarkedAndTheDamagedOnesAreNot) {
  LayDamagedArea(10);
  ASSERT_TRUE(Open());
  std::vector<std::int32_t> readable;
  for (std::int32_t number = 1; number <= 10; ++number) {
    if (OpenNumber(number)) readable.push_back(number);
  }
  for (std::int32_t number : readable) {
    const std::string jhrBefore = File(".jhr");
    ASSERT_TRUE(OpenNumber(number));
    const std::string subject = jam_->GetSubject().str();
    jam_->SetSubject(subject + " [processed]");
    const bool written = jam_->WriteSubject();
    EXPECT_EQ(written, subject == "good") << number;
    if (!written) {
      EXPECT_EQ(File(".jhr"), jhrBefore) << number;
    }
  }
  for (std::int32_t number : {1, 9}) {
    ASSERT_TRUE(OpenNumber(number));
    EXPECT_EQ(jam_->GetSubject(), "good [processed]");
  }
  EXPECT_EQ(File(".jdt"), files_.jdt);
}

// A record that points past the end of the header file, and a header whose
// text runs past the end of the text file: what a write appends lies behind
// what they claim, so they never come to read it.
TEST_F(JamDamage, AWriteNeverLandsWhereADamagedRecordPoints) {
  JamTestArea area;
  area.messages = {PlainMessage("chat", "chat text\r"), PlainMessage("report"), PlainMessage("cut text")};
  files_ = LayOutJamArea(area);
  Patch32(files_.jdx, 4, static_cast<std::uint32_t>(files_.jhr.size() + 100));
  Patch32(files_.jhr, files_.headerAt[2] + kHdrTxtLen, static_cast<std::uint32_t>(files_.jdt.size() + 50));
  WriteJamFiles(base_, files_);
  ASSERT_TRUE(Open());
  for (bool rewrite : {false, true}) {
    ASSERT_TRUE(OpenNumber(2));
    jam_->SetSubject(jam_->GetSubject() + (rewrite ? " again" : " [processed]"));
    if (rewrite) jam_->WriteLine("more text");
    EXPECT_TRUE(rewrite ? jam_->WriteMessage() : jam_->WriteSubject()) << rewrite;
  }
  ASSERT_TRUE(jam_->CloseArea());
  // The record past the end now points into the zeros the writes left behind.
  EXPECT_EQ(File(".jhr").substr(files_.jhr.size(), 100 + kFixedHeaderSize), std::string(100 + kFixedHeaderSize, '\0'));
  EXPECT_EQ(File(".jdt").substr(files_.jdt.size(), 50), std::string(50, '\0'));
  ASSERT_TRUE(Open());
  const std::string after = DescribeArea(*jam_);
  const std::size_t second = after.find("#2\n"), third = after.find("#3\n");
  EXPECT_NE(after.find("subject: report [processed] again\n", second), std::string::npos) << after;
  for (const std::string& damaged : {after.substr(0, second), after.substr(third)}) {
    EXPECT_EQ(damaged.find("report"), std::string::npos) << damaged;
    EXPECT_EQ(damaged.find("more text"), std::string::npos) << damaged;
  }
}

// A claim that would make the file grow by more than a whole text takes is
// not followed: the write is refused and the files stay as they were.
TEST_F(JamDamage, AClaimFarPastTheEndRefusesTheWriteRatherThanGrowTheFileByIt) {
  JamTestArea area;
  area.messages = {PlainMessage("chat"), PlainMessage("report")};
  files_ = LayOutJamArea(area);
  Patch32(files_.jhr, files_.headerAt[0] + kHdrSubfieldLen, 0x10000000);  // the chat claims 256 MiB of subfields
  WriteJamFiles(base_, files_);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenNumber(2));
  jam_->SetSubject("report [processed]");
  EXPECT_FALSE(jam_->WriteSubject());
  EXPECT_EQ(jam_->ErrorCode(), kJamCannotWrite);
  jam_->CloseArea();
  EXPECT_EQ(File(".jhr"), files_.jhr);
  EXPECT_EQ(File(".jdx"), files_.jdx);
}

TEST_F(JamDamage, AnIndexCutInTheMiddleOfARecordEndsBeforeIt) {
  JamTestArea area;
  area.messages = {PlainMessage("one"), PlainMessage("two")};
  Lay(area);
  WriteFile(base_ + ".jdx", files_.jdx.substr(0, 12));
  ASSERT_TRUE(Open());
  EXPECT_EQ(WalkSubjects(), std::vector<std::string>{"one"});
  jam_->CloseArea();
  EXPECT_EQ(File(".jdx"), files_.jdx.substr(0, 12));
}

}  // namespace
}  // namespace quorvex::testing
