// The JAM area that the husky library wrote (fixtures/README.md): opened,
// marked and rewritten, with everything the library stored kept.

#include <gtest/gtest.h>

#include <filesystem>

#include "base_suite.h"
#include "jam_layout.h"
#include "msgbase/jam/jam_base.h"
#include "msgbase/jam/jam_crc.h"
#include "support/test_support.h"

namespace quorvex::testing {
namespace {

// Every test gets its own copy of the library's three files in a temporary directory, so a test
// may write to the area while the stored fixture stays as it is for the next one.
class JamHuskyArea : public ::testing::Test {
 protected:
  JamHuskyArea() {
    // The members declared below are initialized before this body runs, so the directory and base_
    // already exist here. copy_file throws when a fixture is missing, which fails the test before
    // its body starts.
    for (const char* extension : {".jhr", ".jdx", ".jdt"}) {
      std::filesystem::copy_file(std::string(QUORVEX_SOURCE_DIR) + "/tests/msgbase/jam/fixtures/reports" + extension,
                                 base_ + extension);
    }
  }
  // Walks the area from the first message and returns one entry per message visited. A message
  // that fails to open leaves a placeholder instead of being skipped, so the comparison shows its
  // position. The walk moves the current message, so a caller must seek again afterwards.
  std::vector<std::string> Subjects(JamBase& jam) {
    std::vector<std::string> subjects;
    for (jam.SeekMessage(1); jam.HasCurrent(); jam.NextMessage()) {
      subjects.push_back(jam.OpenMessage() ? jam.GetSubject().str() : "(does not open)");
    }
    return subjects;
  }

  TempDir dir_;
  // Built from dir_, so it must stay declared after it. It carries no extension; the tests append
  // .jhr, .jdx or .jdt.
  const std::string base_ = dir_ / "reports";
};

// The library deleted message 4 by its record alone: the number stays taken,
// and the messages behind it keep their numbers.
TEST_F(JamHuskyArea, TheDeletedRecordKeepsItsPlaceAndNothingIsWritten) {
  // Taken before the area is opened, so the comparison at the end covers opening, walking, seeking
  // and closing alike.
  const AreaFiles before = ReadAreaFiles(dir_);
  JamBase jam(Profile::os2);
  ASSERT_TRUE(jam.OpenArea(base_));
  EXPECT_EQ(jam.MessageCount(), 5);
  EXPECT_EQ(jam.HighestNumber(), 7);
  EXPECT_FALSE(jam.MessageExists(4));
  EXPECT_EQ(Subjects(jam), (std::vector<std::string>{"New hub", "Area database update information",
                                                     "New file echo auto-added", "A long message",
                                                     "Area database update information [processed]"}));
  // SeekUid goes by message number, not by position: with 4 deleted, number 5 is the fourth
  // subject in the list above.
  jam.SeekUid(5);
  ASSERT_TRUE(jam.OpenMessage());
  EXPECT_EQ(jam.GetSubject(), "A long message");
  EXPECT_TRUE(jam.CloseArea());
  EXPECT_EQ(ReadAreaFiles(dir_), before);
}

// The checksums the library stored of every recipient (in the index) and of
// every message id (in the header) are ours.
TEST_F(JamHuskyArea, TheLibrarysChecksumsAreOurs) {
  const std::vector<JamStoredMessage> messages = ReadJamThroughIndex(base_);
  ASSERT_EQ(messages.size(), 5u);
  for (const JamStoredMessage& m : messages) {
    EXPECT_EQ(JamCrc(m.Subfield(kReceiverName)), m.userCrc) << m.Subfield(kReceiverName);
    const std::string msgId = m.Subfield(kMsgId);
    // An empty id would leave only the checksum of nothing to compare, so it stops the test.
    ASSERT_FALSE(msgId.empty());
    EXPECT_EQ(JamCrc(msgId), m.Field(kHdrMsgIdCrc)) << msgId;
  }
}

// A mark writes a new header of the report, whose every byte but the
// subject's is the library's, and leaves the text where the library put it.
TEST_F(JamHuskyArea, MarksChangeTheSubjectAndKeepEveryOtherByte) {
  const std::vector<JamStoredMessage> before = ReadJamThroughIndex(base_);
  const std::string jdt = ReadFile(base_ + ".jdt");
  JamBase jam(Profile::os2);
  ASSERT_TRUE(jam.OpenArea(base_));
  // With 4 deleted, these numbers are the first four live messages, indexes 0 to 3 in the vectors.
  // The fifth, whose subject already ends in the mark, is left alone as a control.
  for (std::int32_t number : {1, 2, 3, 5}) {
    jam.SeekUid(number);
    ASSERT_TRUE(jam.OpenMessage()) << number;
    jam.SetSubject(jam.GetSubject() + " [processed]");
    ASSERT_TRUE(jam.WriteSubject()) << number;
  }
  jam.CloseArea();
  EXPECT_EQ(ReadFile(base_ + ".jdt"), jdt);
  const std::vector<JamStoredMessage> after = ReadJamThroughIndex(base_);
  ASSERT_EQ(after.size(), 5u);
  // The expected state is built from what was stored before: index 4 must be identical, the others
  // may differ only in the subject and the length that follows from it.
  for (std::size_t i = 0; i < 5; ++i) {
    std::vector<JamTestSubfield> subfields = before[i].subfields;
    std::string fixed = before[i].fixed;
    if (i != 4) {
      for (JamTestSubfield& subfield : subfields) {
        if (subfield.id == kSubject) subfield.data += " [processed]";
      }
      // The subfield length is taken from the new header so that the rest of the fixed part can be
      // compared byte for byte. The length itself is checked next: " [processed]" adds 12 bytes.
      fixed.replace(kHdrSubfieldLen, 4, after[i].fixed.substr(kHdrSubfieldLen, 4));
      EXPECT_EQ(after[i].Field(kHdrSubfieldLen), before[i].Field(kHdrSubfieldLen) + 12) << i;
    }
    EXPECT_EQ(after[i].subfields, subfields) << i;
    EXPECT_EQ(after[i].fixed, fixed) << i;
    EXPECT_EQ(after[i].text, before[i].text) << i;
  }
}

// A rewrite of the whole message builds its subfields anew and keeps what
// the library stored.
TEST_F(JamHuskyArea, RewritesKeepWhatTheLibraryStored) {
  const std::vector<JamStoredMessage> before = ReadJamThroughIndex(base_);
  ASSERT_EQ(before.size(), 5u);
  JamBase jam(Profile::os2);
  ASSERT_TRUE(jam.OpenArea(base_));
  for (std::int32_t number : {1, 2, 3}) {
    jam.SeekUid(number);
    ASSERT_TRUE(jam.OpenMessage()) << number;
    jam.SetSubject(jam.GetSubject() + " [processed]");
    ASSERT_TRUE(jam.WriteMessage()) << number;
  }
  jam.CloseArea();

  const std::vector<JamStoredMessage> after = ReadJamThroughIndex(base_);
  ASSERT_EQ(after.size(), 5u);
  // The order of the subfields is compared too, not just their contents.
  EXPECT_EQ(after[0].subfields, (std::vector<JamTestSubfield>{{kSenderName, "Vasya Pupkin"},
                                                              {kOAddress, "2:5020/1.0"},
                                                              {kReceiverName, "All"},
                                                              {kDAddress, "2:5020/1.0"},
                                                              {kSubject, "New hub [processed]"},
                                                              {kMsgId, "2:5020/1 6a0f0001"},
                                                              {kPid, "GED+LNX 1.1.5"},
                                                              {kSeenBy2D, "5020/1 2 3"},
                                                              {kTzUtc, "0300"}}));
  // Since the subfields are built anew, the fixed header is not compared whole as it is after a
  // mark; the dates, number and attributes are checked one by one.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(after[i].text, before[i].text) << i;
    EXPECT_EQ(after[i].Subfield(kSubject), before[i].Subfield(kSubject) + " [processed]") << i;
    for (std::size_t field : {kHdrDateWritten, kHdrDateProcessed, kHdrMessageNumber, kHdrAttribute}) {
      EXPECT_EQ(after[i].Field(field), before[i].Field(field)) << i << " at " << field;
    }
  }
  // The two messages that were not rewritten must match in header, subfields and text.
  for (std::size_t i = 3; i < 5; ++i) {
    EXPECT_EQ(after[i].fixed, before[i].fixed) << i;
    EXPECT_EQ(after[i].subfields, before[i].subfields) << i;
    EXPECT_EQ(after[i].text, before[i].text) << i;
  }
}

}  // namespace
}  // namespace quorvex::testing
