// Damaged Squish areas: a message that points outside what the files hold
// does not open and leaves its code (and its names are not read without an
// open), the others still do, and a write that would go through a damaged
// frame or chain writes nothing at all.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "peek_check.h"
#include "squish_test_support.h"

namespace quorvex::testing {
namespace {

// Runs one test over a table in which each entry damages a laid-out area in one way and lists what
// must follow. The entry's function changes the bytes in memory, Rewrite carries them to disk, and
// a walk over the messages gives one code per message to compare with the table. A message that
// still opens is then grown past its frame, which sends the write through the chains, a free frame
// or end_frame. A refused write must leave both files exactly as the damage left them.
struct Damage {
  const char* what;
  std::function<void(SquishFixtureFiles&)> apply;
  std::vector<std::uint32_t> opens;  // per message number: 0 when it opens, else its code
  std::int32_t grown;                // the message then made to grow past its frame
  std::size_t extra;                 // by this many bytes
  // What WriteMessage must answer for the grown message; false also demands kSquishFrameFailed and
  // unchanged files.
  bool written;
};

// A frame header field of message i, or of free frame i.
std::size_t MessageField(const SquishFixtureFiles& f, std::size_t i, std::size_t field) {
  // i counts from 0 while the message numbers in the table count from 1: MessageField(f, 1, ...)
  // lies in the frame of message 2.
  return f.messageOffsets[i] + field;
}
std::size_t FreeField(const SquishFixtureFiles& f, std::size_t i, std::size_t field) {
  return f.freeOffsets[i] + field;
}

constexpr std::uint32_t kOpens = 0;
constexpr std::uint32_t kFrame = kSquishFrameFailed;

// The grown message must be one that still opens. Growth by 300 bytes fits the second free frame,
// which has room for 1000; growth by 2000 fits neither free frame and goes to the end. That is why
// the same end_frame damage refuses the long message and lets the short one through.
std::vector<Damage> Damages() {
  return {
      {"an index record pointing at offset 0", [](SquishFixtureFiles& f) { PokeLe32(f.sqi, 12, 0); },
       {kOpens, kFrame, kOpens}, 1, 300, true},
      {"an index record pointing into the base header", [](SquishFixtureFiles& f) { PokeLe32(f.sqi, 12, 100); },
       {kOpens, kFrame, kOpens}, 3, 300, true},
      {"an index record pointing past the end",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqi, 12, static_cast<std::uint32_t>(f.sqd.size() + 10)); },
       {kOpens, kFrame, kOpens}, 1, 300, true},
      {"an index record naming a free frame", [](SquishFixtureFiles& f) { PokeLe32(f.sqi, 12, f.freeOffsets[1]); },
       {kOpens, kFrame, kOpens}, 1, 2000, true},
      {"a frame without its id",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqd, MessageField(f, 1, kFrameId), 0x12345678); },
       {kOpens, kSquishNotAFrame, kOpens}, 1, 300, false},
      {"a frame of the other type in the message chain",
       [](SquishFixtureFiles& f) { PokeLe16(f.sqd, MessageField(f, 0, kFrameType), 1); },
       {kFrame, kOpens, kOpens}, 2, 300, false},
      {"clen past the end of the file",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqd, MessageField(f, 1, kFrameClen), 0x7FFFFFF0); },
       {kOpens, kFrame, kOpens}, 3, 300, true},
      {"clen past the message",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqd, MessageField(f, 1, kFrameClen), 200); },
       {kOpens, kFrame, kOpens}, 3, 300, true},
      {"msg_length and frame_length past the end of the file",
       [](SquishFixtureFiles& f) {
         // Both lengths grow together, so the message still fits its frame and only a comparison
         // with the file size can refuse it.
         PokeLe32(f.sqd, MessageField(f, 2, kFrameMsgLength), 100000);
         PokeLe32(f.sqd, MessageField(f, 2, kFrameLength), 100000);
       },
       {kOpens, kOpens, kFrame}, 2, 300, false},
      {"msg_length past its frame",
       [](SquishFixtureFiles& f) {
         // One byte more than the frame has room for, the smallest excess there is.
         PokeLe32(f.sqd, MessageField(f, 0, kFrameMsgLength), GetLe32(f.sqd, MessageField(f, 0, kFrameLength)) + 1);
       },
       {kFrame, kOpens, kOpens}, 2, 2000, true},
      {"an index cut inside its second record", [](SquishFixtureFiles& f) { f.sqi.resize(18); }, {kOpens}, 1, 300,
       true},
      {"a cycle in the free chain",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqd, FreeField(f, 1, kFrameNext), f.freeOffsets[0]); },
       {kOpens, kOpens, kOpens}, 2, 2000, false},
      {"a free frame that is its own successor",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqd, FreeField(f, 0, kFrameNext), f.freeOffsets[0]); },
       {kOpens, kOpens, kOpens}, 1, 300, false},
      {"a cycle in the message chain",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqd, MessageField(f, 2, kFrameNext), f.messageOffsets[0]); },
       {kOpens, kOpens, kOpens}, 3, 300, false},
      {"a frame that does not link back",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqd, MessageField(f, 1, kFramePrev), 0); },
       {kOpens, kOpens, kOpens}, 2, 300, false},
      {"a chain end that is not the last frame",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqd, kSqLastFrame, f.messageOffsets[1]); },
       {kOpens, kOpens, kOpens}, 3, 300, false},
      {"end_frame inside the file",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqd, kSqEndFrame, static_cast<std::uint32_t>(f.sqd.size() - 28)); },
       {kOpens, kOpens, kOpens}, 1, 2000, false},
      {"a message frame whose room runs over the free frame the message would take",
       [](SquishFixtureFiles& f) {
         // 28 bytes of frame header and the 1000 bytes of room behind it are the whole free frame
         // that message 1 would move to. Message 2 itself still opens, since its msg_length is
         // untouched.
         const std::size_t room = MessageField(f, 1, kFrameLength);
         PokeLe32(f.sqd, room, GetLe32(f.sqd, room) + 28 + 1000);
       },
       {kOpens, kOpens, kOpens}, 1, 300, false},
      {"end_frame past the end of the file",
       [](SquishFixtureFiles& f) {
         // Appending goes by end_frame, so the 2000 bytes of growth are what brings this damage
         // into play.
         PokeLe32(f.sqd, kSqEndFrame, static_cast<std::uint32_t>(f.sqd.size() + 100000000));
       },
       {kOpens, kOpens, kOpens}, 1, 2000, false},
      {"end_frame inside the file, a free frame holding the message",
       [](SquishFixtureFiles& f) { PokeLe32(f.sqd, kSqEndFrame, static_cast<std::uint32_t>(f.sqd.size() - 28)); },
       {kOpens, kOpens, kOpens}, 1, 300, true},
  };
}

// What opening each message of the walk gives.
std::vector<std::uint32_t> OpenEach(SquishBase& base) {
  std::vector<std::uint32_t> codes;
  // The walk goes on past a message that does not open, and it ends even where the message chain
  // is a cycle. An index cut to 18 bytes holds one whole 12-byte record, so it gives a single
  // code.
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) {
    codes.push_back(base.OpenMessage() ? kOpens : base.ErrorCode());
  }
  return codes;
}

// The numbers of the messages that open.
std::vector<std::int32_t> Opening(const std::vector<std::uint32_t>& codes) {
  std::vector<std::int32_t> numbers;
  // Codes of {0, kFrame, 0} give the numbers {1, 3}.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == kOpens) numbers.push_back(static_cast<std::int32_t>(i + 1));
  }
  return numbers;
}

TEST_F(SquishArea, DamageIsRefusedWithItsCodeAndNothingIsWrittenThroughIt) {
  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.what);
    // A fresh area for each entry, or the damage of one would carry over into the next.
    Lay(ThreeMessages());
    // This changes the bytes in files_ alone; the area on disk follows with Rewrite, which must
    // come before Open.
    damage.apply(files_);
    Rewrite();
    std::unique_ptr<SquishBase> base = Open();
    EXPECT_EQ(OpenEach(*base), damage.opens);
    EXPECT_EQ(ExpectPeeksAgreeWithOpens(*base), Opening(damage.opens));
    base->SeekMessage(damage.grown);
    ASSERT_TRUE(base->OpenMessage());
    // From the end of the text, so that the line is added to it and does not overwrite its start.
    base->SetTextPos(base->GetTextSize());
    base->WriteLine(std::string(damage.extra, 'g'));
    EXPECT_EQ(base->WriteMessage(), damage.written);
    base->CloseArea();
    if (!damage.written) {
      // The code of the refused write is still there after CloseArea.
      EXPECT_EQ(base->ErrorCode(), kSquishFrameFailed);
      // files_ holds the damaged bytes, so a repair made on the way would show here as well.
      EXPECT_EQ(Sqd(), files_.sqd);
      EXPECT_EQ(Sqi(), files_.sqi);
    }
    // A mark in place needs no chain and goes through.
    base = Open();
    base->SeekMessage(1);
    // A failed open is accepted only where the table has message 1 as the damaged one.
    ASSERT_TRUE(base->OpenMessage() || damage.opens[0] != kOpens);
    if (damage.opens[0] == kOpens) {
      // The subject has a fixed field in the message header, so the message keeps its length and
      // its frame.
      base->SetSubject("marked");
      EXPECT_TRUE(base->WriteMessage());
    }
  }
}

}  // namespace
}  // namespace quorvex::testing
