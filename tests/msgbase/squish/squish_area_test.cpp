// The Squish base at the area level: its files, the base header, numbers
// and UMSGIDs, names, attributes, dates, deleting, lastread and the lock.

#include <gtest/gtest.h>

#include <chrono>

#include "fido/profile.h"
#include "msgbase/squish/squish_name_hash.h"
#include "platform/lock_wait.h"
#include "squish_test_support.h"
#include "support/shortened_waits.h"
#include "support/tosser_lock.h"

namespace quorvex::testing {
namespace {

using namespace std::chrono_literals;

// Each base goes at the end of its round and gives up the area's lock, without which the next
// spelling could not open it. The listing at the end shows that no spelling created files of its
// own.
TEST_F(SquishArea, ThePathNamesItsFilesWithOrWithoutTheDotInAnyCase) {
  Lay(ThreeMessages());
  for (const std::string& path : {base_, base_ + ".", dir_ / "AREA", dir_ / "Area."}) {
    SquishBase base(Profile::os2);
    EXPECT_TRUE(base.OpenArea(path)) << path;
    EXPECT_EQ(base.MessageCount(), 3) << path;
  }
  EXPECT_EQ(ListDirectory(dir_.path()), (std::vector<std::string>{"area.sqd", "area.sqi"}));
}

// Every case lays out its own directory, lists it, and compares the listing after the failed open,
// so a file created on the way to the failure is noticed.
TEST_F(SquishArea, AnAreaThatCannotBeOpenedLeavesItsCodeAndNoFiles) {
  struct Case {
    const char* what;
    std::string sqd, sqi;  // "-": no such file, "dir": a directory
    std::uint32_t code;
  };
  // The 256 bytes of a sound base header; the cases about the index need it to get past the data
  // file, and the last case cuts it to 255.
  const std::string header = LayOutSquishArea(ThreeMessages()).sqd.substr(0, 256);
  const Case cases[] = {
      {"no data file", "-", "", kSquishNoDataFile},
      {"no index file", header, "-", kSquishNoIndexFile},
      {"data file is a directory", "dir", "", kSquishCannotOpenData},
      {"index file is a directory", header, "dir", kSquishCannotOpenIndex},
      {"data file shorter than its header", header.substr(0, 255), "", kSquishCannotOpenData},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const auto& [extension, content] : {std::pair{".sqd", c.sqd}, std::pair{".sqi", c.sqi}}) {
      const std::string name = dir / ("area" + std::string(extension));
      if (content == "dir") {
        testing::MakeTestDirectory(name);
      } else if (content != "-") {
        WriteFile(name, content);
      }
    }
    const std::vector<std::string> files = ListDirectory(dir.path());
    SquishBase base(Profile::os2);
    EXPECT_FALSE(base.OpenArea(dir / "area")) << c.what;
    EXPECT_EQ(base.ErrorCode(), c.code) << c.what;
    EXPECT_FALSE(base.IsOpened()) << c.what;
    EXPECT_EQ(ListDirectory(dir.path()), files) << c.what;
  }
  SquishBase base(Profile::os2);
  // The name is padded by what the directory's path leaves over, so the whole path is equally long
  // wherever the temporary directory lies.
  EXPECT_FALSE(base.OpenArea(dir_ / std::string(255 - dir_.path().size(), 'x')));
  EXPECT_EQ(base.ErrorCode(), kSquishNoDataFile);
}

// The expected header is put together field by field: 24 bytes of counters, 80 of name, 24 of
// frame offsets and limits, 4 for the last two words, then zeros up to 256. The fifth offset
// field, end_frame, is 256 because an empty area ends where its header does.
TEST_F(SquishArea, CreateAreaWritesTheCreationHeaderAndAnEmptyIndex) {
  SquishBase base(Profile::os2);
  ASSERT_TRUE(base.CreateArea(base_));
  EXPECT_EQ(base.MessageCount(), 0);
  EXPECT_FALSE(base.MessageExists(1));
  // The files are compared only after the close, when everything is written.
  base.CloseArea();
  std::string expected;
  PutLe16(expected, 256);
  PutLe16(expected, 0);
  for (std::uint32_t field : {0u, 0u, 0u, 0u, 1u}) PutLe32(expected, field);  // num_msg .. uid
  PutField(expected, "$ZUBEL$", 80);
  for (std::uint32_t field : {0u, 0u, 0u, 0u, 256u, 65535u}) PutLe32(expected, field);  // begin_frame .. max_msg
  PutLe16(expected, 32767);
  PutLe16(expected, 28);
  expected.resize(256, '\0');
  EXPECT_EQ(ReadFile(dir_ / "area.SQD"), expected);
  EXPECT_EQ(ReadFile(dir_ / "area.SQI"), "");

  EXPECT_FALSE(base.CreateArea(dir_ / "missing/area"));
  EXPECT_EQ(base.ErrorCode(), kSquishCannotCreateData);
  // A directory in the place of the index lets the data file be created and makes the second step
  // fail.
  testing::MakeTestDirectory(dir_ / "other.SQI");
  EXPECT_FALSE(base.CreateArea(dir_ / "other"));
  EXPECT_EQ(base.ErrorCode(), kSquishCannotCreateIndex);
  EXPECT_FALSE(base.IsOpened());
}

// The inner blocks matter: each base closes when its block ends, and the files are read after
// that.
TEST_F(SquishArea, AWalkWritesNothingAndCloseWritesTheUidThatCreateMessageTook) {
  Lay(ThreeMessages());
  {
    std::unique_ptr<SquishBase> base = Open();
    for (base->SeekMessage(1); base->HasCurrent(); base->NextMessage()) ASSERT_TRUE(base->OpenMessage());
  }
  EXPECT_EQ(Sqd(), files_.sqd);
  EXPECT_EQ(Sqi(), files_.sqi);
  {
    std::unique_ptr<SquishBase> base = Open();
    ASSERT_TRUE(base->CreateMessage());
    EXPECT_EQ(base->CurrentNumber(), 4);
  }
  std::string expected = files_.sqd;
  // The message was created but not written, so the next UMSGID is the only field that may differ;
  // the number taken is not given out again.
  PokeLe32(expected, kSqUid, 5);
  EXPECT_EQ(Sqd(), expected);
}

// The count is the smaller of num_msg and the whole 12-byte records in the index. In the second
// case 20 / 12 leaves one record, and its 8 further bytes count for nothing.
TEST_F(SquishArea, OnlyNumbersWithAnIndexRecordUpToNumMsgExist) {
  struct Case {
    const char* what;
    std::uint32_t numMsg;
    std::size_t indexBytes;
    std::int32_t count;
  };
  const Case cases[] = {
      {"a stale record past num_msg", 2, 36, 2},
      {"an index cut inside its second record", 3, 20, 1},
      {"num_msg far beyond the index", 0x7FFFFFFF, 36, 3},
      {"num_msg of 0xFFFFFFFF", 0xFFFFFFFF, 36, 3},
  };
  for (const Case& c : cases) {
    // Laid out afresh in each round, because the lines below damage the header and the index.
    Lay(ThreeMessages());
    PokeLe32(files_.sqd, kSqNumMsg, c.numMsg);
    files_.sqi.resize(c.indexBytes, '\0');
    Rewrite();
    std::unique_ptr<SquishBase> base = Open();
    EXPECT_EQ(base->MessageCount(), c.count) << c.what;
    EXPECT_EQ(base->HighestNumber(), c.count) << c.what;
    EXPECT_TRUE(base->MessageExists(c.count)) << c.what;
    EXPECT_FALSE(base->MessageExists(c.count + 1)) << c.what;
    // Looking up the next UMSGID must find nothing, even in the first case, where a third record
    // still lies in the index.
    base->SeekUid(static_cast<std::int32_t>(c.count + 1));
    EXPECT_EQ(base->CurrentNumber(), 0) << c.what;
  }
}

// The search wants an exact match: 4 has no message although 3 and 5 do, and it gives number 0
// instead of a neighbour. UMSGID 5 is message 4, so the two numberings differ once one is missing.
TEST_F(SquishArea, SeekUidFindsTheNumberOfAUmsgidAndCurrentUidTellsIt) {
  LayHusky();
  std::unique_ptr<SquishBase> base = Open();
  const std::pair<std::int32_t, std::int32_t> uids[] = {{1, 1}, {3, 3}, {5, 4}, {6, 5}, {4, 0}, {7, 0}, {-1, 0}};
  for (const auto& [uid, number] : uids) {
    base->SeekUid(uid);
    EXPECT_EQ(base->CurrentNumber(), number) << uid;
    EXPECT_EQ(base->CurrentUid(), number ? uid : 0) << uid;
  }
}

// The stored fields hold 36 and 72 bytes including the NUL, so at most 35 and 71 characters remain
// of a name and a subject.
TEST_F(SquishArea, NamesAreCutToTheirFieldsAndKeepTheBytesBehindTheirNul) {
  Lay(ThreeMessages());
  const std::size_t frame = files_.messageOffsets[0];
  files_.sqd.replace(frame + kMsgTo + 4, 3, "xyz");  // left behind by an earlier, longer name
  Rewrite();
  {
    std::unique_ptr<SquishBase> base = Open();
    ASSERT_TRUE(OpenNumber(*base, 1));
    base->SetFrom(std::string(40, 'F'));
    base->SetTo("Al");
    base->SetSubject(std::string(80, 'S'));
    EXPECT_EQ(base->GetFrom(), std::string(35, 'F'));
    EXPECT_EQ(base->GetTo(), "Al");
    EXPECT_EQ(base->GetSubject(), std::string(71, 'S'));
    ASSERT_TRUE(base->WriteMessage());
  }
  const std::string sqd = Sqd();
  EXPECT_EQ(sqd.substr(frame + kMsgFrom, 36), std::string(35, 'F') + '\0');
  // "Al" and its NUL overwrite bytes 0 to 2 only; the "xyz" placed at offset 4 is still there, and
  // the 29 zeros fill the field up to 36.
  EXPECT_EQ(sqd.substr(frame + kMsgTo, 36), std::string("Al\0\0xyz", 7) + std::string(29, '\0'));
  EXPECT_EQ(sqd.substr(frame + kMsgSubj, 72), std::string(71, 'S') + '\0');
  // The index keeps a hash of the addressee, so writing a changed name has to update the record
  // too.
  EXPECT_EQ(GetLe32(Sqi(), kIndexHash), NameHash("Al"));
  EXPECT_EQ(ChainFaults(), "");
}

TEST(SquishNameHash, FoldsOnlyTheLettersAToZ) {
  EXPECT_EQ(NameHash(""), 0u);
  for (const StoredNameHash& stored : kHuskyNameHashes) EXPECT_EQ(NameHash(stored.name), stored.hash) << stored.name;
  EXPECT_EQ(NameHash("SYSOP"), NameHash("sysop"));
  EXPECT_NE(NameHash("\x80"), NameHash("\xA0"));  // CP866 upper and lower A: hashed as they are
  // A single byte hashes to its own value, which also shows that it is taken as unsigned:
  // sign-extended, 0x80 would be -128.
  EXPECT_EQ(NameHash("\x80"), 0x80u);
  // The high nibble folds back in, and the result keeps 31 bits.
  EXPECT_EQ(NameHash("zzzzzzzzzz"), 0x222A443Au);
}

// The bits of every attribute are the suite's (base_suite_test.cpp); the
// /w32 build has no Scanned bit, and leaves every bit it cannot hold as stored.
TEST_F(SquishArea, TheWin32BuildHasNoScannedBitAndKeepsTheBitsItCannotHold) {
  SquishFixture fixture = ThreeMessages();
  // With all 32 bits set, an attribute that reads as false has no bit in this build, rather than
  // one that happens to be clear.
  fixture.messages[0].attr = 0xFFFFFFFF;
  Lay(fixture);
  std::unique_ptr<SquishBase> w32 = Open(Profile::w32);
  ASSERT_TRUE(OpenNumber(*w32, 1));
  EXPECT_FALSE(w32->TestAttribute(MessageAttribute::Scanned));
  EXPECT_FALSE(w32->TestAttribute(MessageAttribute::IsReturnReceipt));
  EXPECT_FALSE(w32->TestAttribute(MessageAttribute::FileUpdateRequest));
  EXPECT_FALSE(w32->TestAttribute(static_cast<MessageAttribute>(0x0003)));
  // Clearing an attribute without a bit must change nothing, so the stored word stays 0xFFFFFFFF
  // after the write.
  w32->SetAttribute(MessageAttribute::Scanned, false);
  w32->SetAttribute(MessageAttribute::IsReturnReceipt, false);
  ASSERT_TRUE(w32->WriteMessage());
  EXPECT_EQ(GetLe32(Sqd(), files_.messageOffsets[0] + kMsgAttr), 0xFFFFFFFFu);
  EXPECT_EQ(ChainFaults(), "");
}

// The date word is (year - 1980) << 9 | month << 5 | day: for 31 December 1999, 0x2600 + 0x0180 +
// 0x1F = 0x279F. The time word is hour << 11 | minute << 5 | second / 2: for 23:59:59, 0xB800 +
// 0x0760 + 0x1D = 0xBF7D.
TEST_F(SquishArea, DatesAreStoredAsTheDateWordThenTheTimeWord) {
  struct Case {
    TimeStamp written;
    std::uint16_t dateWord, timeWord;
    const char* ftscDate;
  };
  const Case cases[] = {
      {{.hour = 23, .minute = 59, .second = 59, .day = 31, .month = 12, .year = 1999}, 0x279F, 0xBF7D,
       "31 Dec 99  23:59:58"},
      {{.hour = 8, .minute = 5, .second = 3, .day = 2, .month = 1, .year = 2000}, 0x2822, 0x40A1,
       "02 Jan 00  08:05:02"},
  };
  Lay(ThreeMessages());
  const std::size_t frame = files_.messageOffsets[2];
  for (const Case& c : cases) {
    {
      std::unique_ptr<SquishBase> base = Open();
      ASSERT_TRUE(OpenNumber(*base, 3));
      base->SetDateWritten(c.written);
      base->SetDateArrived(c.written);
      ASSERT_TRUE(base->WriteMessage());
    }
    const std::string sqd = Sqd();
    EXPECT_EQ(GetLe16(sqd, frame + kMsgDateWritten), c.dateWord) << c.ftscDate;
    EXPECT_EQ(GetLe16(sqd, frame + kMsgDateWritten + 2), c.timeWord) << c.ftscDate;
    // The arrival date follows the four bytes of the written date, and both were set to the same
    // time.
    EXPECT_EQ(sqd.substr(frame + kMsgDateWritten + 4, 4), sqd.substr(frame + kMsgDateWritten, 4));
    EXPECT_EQ(sqd.substr(frame + kMsgFtscDate, kMsgFtscDateSize), std::string(c.ftscDate) + '\0');
    // A second open reads the date from the file, not from what the writing base still held.
    std::unique_ptr<SquishBase> base = Open();
    ASSERT_TRUE(OpenNumber(*base, 3));
    // The format has no hundredths, so the value set beforehand must come through the call
    // untouched.
    TimeStamp read{.hundredths = 77};
    base->GetDateWritten(read);
    TimeStamp expected = c.written;
    // Only half the seconds are stored, so an odd second comes back one lower: 59 becomes 58, 3
    // becomes 2.
    expected.second = static_cast<std::uint16_t>(expected.second / 2 * 2);
    expected.hundredths = 77;
    EXPECT_EQ(read, expected) << c.ftscDate;
  }
  EXPECT_EQ(ChainFaults(), "");
}

// The frame stays in the file and changes chains, while the index closes up and later messages get
// lower numbers.
TEST_F(SquishArea, DeleteMessageMovesTheIndexDownAndFreesTheFrameAtTheEndOfTheFreeChain) {
  Lay(ThreeMessages());
  {
    std::unique_ptr<SquishBase> base = Open();
    ASSERT_TRUE(OpenNumber(*base, 2));
    ASSERT_TRUE(base->DeleteMessage());
    // The message before the deleted one becomes current, so NextMessage below goes on to the
    // former message 3, now number 2.
    EXPECT_EQ(base->CurrentNumber(), 1);
    EXPECT_EQ(base->MessageCount(), 2);
    EXPECT_FALSE(base->WriteMessage());  // its frame is free now
    base->NextMessage();
    ASSERT_TRUE(base->OpenMessage());
    EXPECT_EQ(base->GetSubject(), "The end");
  }
  const std::string sqd = Sqd();
  EXPECT_EQ(ChainFaults(), "");
  EXPECT_EQ(GetLe32(sqd, kSqNumMsg), 2u);
  EXPECT_EQ(GetLe32(sqd, kSqHighMsg), 2u);
  // Bytes 12 to 23, the record of message 2, are gone; the records before and after are unchanged.
  EXPECT_EQ(Sqi(), files_.sqi.substr(0, 12) + files_.sqi.substr(24));
  EXPECT_EQ(GetLe32(sqd, kSqLastFreeFrame), files_.messageOffsets[1]);
  // The freed frame links back to the frame that was last on the free chain until then.
  EXPECT_EQ(GetLe32(sqd, files_.messageOffsets[1] + kFramePrev), files_.freeOffsets[1]);
}

// Each value takes 4 bytes at four times its index, so storing index 3 first makes a file of 16
// bytes with zeros in the gaps. Index 4 lies behind its end and reads as 0.
TEST_F(SquishArea, LastreadValuesLiveInTheSqlFileExceptInTheW32Build) {
  Lay(ThreeMessages());
  {
    std::unique_ptr<SquishBase> base = Open();
    EXPECT_EQ(base->GetLastRead(3), 0);
    base->SetLastRead(3, 42);
    base->SetLastRead(1, 7);
    EXPECT_EQ(base->GetLastRead(3), 42);
    EXPECT_EQ(base->GetLastRead(1), 7);
    EXPECT_EQ(base->GetLastRead(4), 0);
  }
  std::string expected;
  for (std::uint32_t value : {0u, 7u, 0u, 42u}) PutLe32(expected, value);
  EXPECT_EQ(ReadFile(dir_ / "area.SQL"), expected);
  std::unique_ptr<SquishBase> w32 = Open(Profile::w32);
  EXPECT_EQ(w32->GetLastRead(3), 0);
  // This build neither reads the file nor adds to it: the contents stay as the first base left
  // them.
  w32->SetLastRead(5, 9);
  EXPECT_EQ(ReadFile(dir_ / "area.SQL"), expected);
}

// Gives each lock test a laid-out area and keeps the shortened waits in force for the whole test;
// they also count the time slept.
class SquishLock : public SquishArea {
 protected:
  SquishLock() { Lay(ThreeMessages()); }
  ShortenedWaits waits;
};

TEST_F(SquishLock, ATosserThatLetsGoWithinTheWaitIsWaitedFor) {
  Tosser tosser(base_ + ".sqd", 300ms);
  // Without the lock really held, the open would succeed at once and the test would prove nothing.
  ASSERT_TRUE(tosser.Held());
  std::unique_ptr<SquishBase> base = Open();
  // The open came only once the tosser let go.
  EXPECT_TRUE(tosser.HasLetGo());
  EXPECT_TRUE(base->IsOpened());
}

// This tosser keeps its lock until LetGo, so the open has to use up its whole wait before it
// fails, and it reports the code of a data file that cannot be opened.
TEST_F(SquishLock, ATosserThatHoldsTheAreaPastTheWaitKeepsItUnopened) {
  Tosser tosser(base_ + ".sqd");
  ASSERT_TRUE(tosser.Held());
  SquishBase base(Profile::os2);
  EXPECT_FALSE(base.OpenArea(base_));
  EXPECT_EQ(base.ErrorCode(), kSquishCannotOpenData);
  // The full wait and no more: giving up early or waiting again would change the sum.
  EXPECT_EQ(waits.Slept(), platform::kLockWait);
  EXPECT_FALSE(base.IsOpened());
  tosser.LetGo();
  // The failed open must have left both files as they were.
  EXPECT_EQ(Sqd(), files_.sqd);
  EXPECT_EQ(Sqi(), files_.sqi);
  // Held from the open to the end of the close, also against a second open here.
  ASSERT_TRUE(base.OpenArea(base_));
  // A temporary tosser tries for the lock and fails while the base is open; after CloseArea the
  // same attempt succeeds.
  EXPECT_FALSE(Tosser(base_ + ".sqd").Held());
  base.CloseArea();
  EXPECT_TRUE(Tosser(base_ + ".sqd").Held());
}

}  // namespace
}  // namespace quorvex::testing
