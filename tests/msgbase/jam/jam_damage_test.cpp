// Damaged JAM areas: every length and offset is held against the file
// sizes, a damaged message fails with its code, and the rest of the area is
// read and written as usual.

#include <gtest/gtest.h>

#include "area_dump.h"
#include "jam_area_fixture.h"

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

TEST_F(JamDamage, TheMessagesAroundTheDamageAreMarkedAndTheDamagedOnesAreNot) {
  LayDamagedArea(10);
  ASSERT_TRUE(Open());
  for (std::int32_t number = 1; number <= 10; ++number) {
    const std::string jhrBefore = File(".jhr");
    const bool opened = OpenNumber(number);
    const std::string subject = jam_->GetSubject().str();
    if (!opened) continue;
    jam_->SetSubject(subject + " [processed]");
    const bool written = jam_->WriteMessage();
    EXPECT_EQ(written, subject == "good") << number;
    if (!written) {
      EXPECT_EQ(File(".jhr"), jhrBefore) << number;
    }
  }
  jam_->SeekMessage(1);
  ASSERT_TRUE(jam_->OpenMessage());
  EXPECT_EQ(jam_->GetSubject(), "good [processed]");
}

TEST_F(JamDamage, AnIndexCutInTheMiddleOfARecordEndsBeforeIt) {
  JamTestArea area;
  area.messages = {PlainMessage("one"), PlainMessage("two")};
  Lay(area);
  WriteFile(base_ + ".jdx", files_.jdx.substr(0, 12));
  ASSERT_TRUE(Open());
  EXPECT_EQ(WalkSubjects(), std::vector<std::string>{"one"});
  EXPECT_EQ(File(".jdx"), files_.jdx.substr(0, 8));  // packed: ActiveMsgs said 2
}

}  // namespace
}  // namespace quorvex::testing
