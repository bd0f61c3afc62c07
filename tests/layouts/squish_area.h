#pragma once
// Squish areas laid out byte by byte from the format's tables, never through
// our own records: the base header, the frames in file order with their
// message headers, and the index. The offsets of the fields let a test read
// or damage what it needs. Tests and the benchmarks' generators build their
// areas with it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::testing {

// Base header fields, from the start of the data file.
inline constexpr std::size_t kSqNumMsg = 4;
inline constexpr std::size_t kSqHighMsg = 8;
inline constexpr std::size_t kSqUid = 20;
inline constexpr std::size_t kSqBeginFrame = 104;
inline constexpr std::size_t kSqLastFrame = 108;
inline constexpr std::size_t kSqFreeFrame = 112;
inline constexpr std::size_t kSqLastFreeFrame = 116;
inline constexpr std::size_t kSqEndFrame = 120;
inline constexpr std::uint32_t kSqFirstFrame = 256;

// Frame header fields, from the frame offset.
inline constexpr std::size_t kFrameId = 0;
inline constexpr std::size_t kFrameNext = 4;
inline constexpr std::size_t kFramePrev = 8;
inline constexpr std::size_t kFrameLength = 12;
inline constexpr std::size_t kFrameMsgLength = 16;
inline constexpr std::size_t kFrameClen = 20;
inline constexpr std::size_t kFrameType = 24;
inline constexpr std::uint32_t kFrameSignature = 0xAFAE4453;

// Message header fields, from the frame offset (behind the 28-byte frame header).
inline constexpr std::size_t kMsgAttr = 28;
inline constexpr std::size_t kMsgFrom = 28 + 4;
inline constexpr std::size_t kMsgTo = 28 + 40;
inline constexpr std::size_t kMsgSubj = 28 + 76;
inline constexpr std::size_t kMsgSubjSize = 72;
inline constexpr std::size_t kMsgOrig = 28 + 148;
inline constexpr std::size_t kMsgDest = 28 + 156;
inline constexpr std::size_t kMsgDateWritten = 28 + 164;
inline constexpr std::size_t kMsgUtcOfs = 28 + 172;
inline constexpr std::size_t kMsgUmsgid = 28 + 214;
inline constexpr std::size_t kMsgFtscDate = 28 + 218;
inline constexpr std::size_t kMsgFtscDateSize = 20;
inline constexpr std::size_t kMsgControl = 28 + 238;

// Index record fields.
inline constexpr std::size_t kIndexRecord = 12;
inline constexpr std::size_t kIndexOfs = 0;
inline constexpr std::size_t kIndexUmsgid = 4;
inline constexpr std::size_t kIndexHash = 8;

struct SquishFixtureMessage {
  std::string from, to, subject;
  std::uint32_t attr = 0x00020101;  // UMSGID valid, Private, Local
  std::int16_t zone = 2, net = 5020, node = 1;  // both addresses
  // 23 Dec 2026 12:01:42, written and arrived.
  std::uint16_t dateWord = 0x5D97, timeWord = 0x6035;
  std::string ftscDate = "23 Dec 26  12:01:42";
  std::uint32_t umsgid = 0;  // 0: the message's number
  std::string control;       // as stored, its NUL included
  std::string text;          // as stored, with the NUL that ends it if it has one
  std::uint32_t slack = 0;   // room of the frame behind the message
  std::uint32_t hash = 0;    // of the index record; 0: HuskyNameHash(to)
};

// The hashes the husky library stored in its index for the addressees of
// its area (fixtures/squish).
struct StoredNameHash {
  std::string_view name;
  std::uint32_t hash;
};
inline constexpr StoredNameHash kHuskyNameHashes[] = {{"All", 0x682C}, {"SysOp", 0x7B0A60}};
// The hash the table holds for the name, 0 for a name it does not hold.
std::uint32_t HuskyNameHash(std::string_view name);

// A frame of the data file, in file order: a message of the list, or free.
struct SquishFixtureFrame {
  static SquishFixtureFrame Message(std::size_t index) { return {static_cast<int>(index), 0}; }
  static SquishFixtureFrame Free(std::uint32_t room) { return {-1, room}; }
  int message;
  std::uint32_t freeRoom;
};

struct SquishFixture {
  // Numbered 1, 2, ... and chained in this order.
  std::vector<SquishFixtureMessage> messages;
  // Empty: the messages one after the other, no free frame.
  std::vector<SquishFixtureFrame> frames;
  // Index records past num_msg, as the husky library leaves them behind.
  std::uint32_t staleRecords = 0;
};

struct SquishFixtureFiles {
  std::string sqd, sqi;
  std::vector<std::uint32_t> messageOffsets;  // in message order
  std::vector<std::uint32_t> freeOffsets;     // in file order, which is the free chain's
};

SquishFixtureFiles LayOutSquishArea(const SquishFixture& fixture);


}  // namespace quorvex::testing
