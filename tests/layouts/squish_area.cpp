/*
 * Builds a Squish area in memory, the data file and its index, from a fixture that lists messages
 * and frames. LayOutSquishArea goes over the frames twice: the first pass gives each frame its
 * offset, the second writes the bytes, because the base header and the links name frames that come
 * later in the file. Both passes take a frame's size from RoomOf, so offsets and bytes stay in
 * step.
 */
#include "layouts/squish_area.h"

#include "layouts/byte_layout.h"

namespace quorvex::testing {

namespace {

// A fixture with its own frame list must name each message in it: a message left out keeps offset
// 0 in the chain and in the index.
std::vector<SquishFixtureFrame> FramesOf(const SquishFixture& fixture) {
  if (!fixture.frames.empty()) return fixture.frames;
  std::vector<SquishFixtureFrame> frames;
  for (std::size_t i = 0; i < fixture.messages.size(); ++i) frames.push_back(SquishFixtureFrame::Message(i));
  return frames;
}

// 238 is the size of what MessageHeader writes: 4 + 36 + 36 + 72 + 16 + 8 + 2 + 40 + 4 + 20. The
// two must change together.
std::uint32_t MessageLength(const SquishFixtureMessage& m) {
  return static_cast<std::uint32_t>(238 + m.control.size() + m.text.size());
}

std::uint32_t RoomOf(const SquishFixture& fixture, const SquishFixtureFrame& frame) {
  if (frame.message < 0) return frame.freeRoom;
  const SquishFixtureMessage& m = fixture.messages[static_cast<std::size_t>(frame.message)];
  return MessageLength(m) + m.slack;
}

// Six 4-byte and two 2-byte fields make the 28 bytes that LayOutSquishArea counts for each frame
// header.
std::string FrameHeader(std::uint32_t next, std::uint32_t prev, std::uint32_t room, std::uint32_t used,
                        std::uint32_t clen, std::uint16_t type) {
  std::string out;
  PutLe32(out, kFrameSignature);
  PutLe32(out, next);
  PutLe32(out, prev);
  PutLe32(out, room);
  PutLe32(out, used);
  PutLe32(out, clen);
  PutLe16(out, type);
  PutLe16(out, 0);
  return out;
}

std::uint32_t UmsgidOf(const SquishFixture& fixture, std::size_t i) {
  const std::uint32_t umsgid = fixture.messages[i].umsgid;
  return umsgid ? umsgid : static_cast<std::uint32_t>(i + 1);
}

std::string MessageHeader(const SquishFixtureMessage& m, std::uint32_t umsgid) {
  std::string out;
  PutLe32(out, m.attr);
  PutField(out, m.from, 36);
  PutField(out, m.to, 36);
  PutField(out, m.subject, 72);
  for (int address = 0; address < 2; ++address) {
    for (std::int16_t part : {m.zone, m.net, m.node, std::int16_t{0}}) PutLe16(out, static_cast<std::uint16_t>(part));
  }
  for (int date = 0; date < 2; ++date) {
    PutLe16(out, m.dateWord);
    PutLe16(out, m.timeWord);
  }
  PutLe16(out, 0);  // utc_ofs
  for (int reply = 0; reply < 10; ++reply) PutLe32(out, 0);  // replyto, replies
  PutLe32(out, umsgid);
  PutField(out, m.ftscDate, 20);
  return out;
}

// The neighbours of the i-th frame of a chain.
std::uint32_t NextOf(const std::vector<std::uint32_t>& chain, std::size_t i) {
  return i + 1 < chain.size() ? chain[i + 1] : 0;
}
std::uint32_t PreviousOf(const std::vector<std::uint32_t>& chain, std::size_t i) { return i > 0 ? chain[i - 1] : 0; }
std::uint32_t FirstOf(const std::vector<std::uint32_t>& chain) { return chain.empty() ? 0 : chain.front(); }
std::uint32_t LastOf(const std::vector<std::uint32_t>& chain) { return chain.empty() ? 0 : chain.back(); }

std::string BaseHeader(const SquishFixture& fixture, const SquishFixtureFiles& files, std::uint32_t endFrame) {
  const auto num = static_cast<std::uint32_t>(fixture.messages.size());
  std::string out;
  PutLe16(out, 256);  // len
  PutLe16(out, 0);
  PutLe32(out, num);  // num_msg
  PutLe32(out, num);  // high_msg
  PutLe32(out, 0);
  PutLe32(out, 0);
  PutLe32(out, num + 1);  // uid
  PutField(out, "", 80);
  PutLe32(out, FirstOf(files.messageOffsets));
  PutLe32(out, LastOf(files.messageOffsets));
  PutLe32(out, FirstOf(files.freeOffsets));
  PutLe32(out, LastOf(files.freeOffsets));
  PutLe32(out, endFrame);
  PutLe32(out, 65535);
  PutLe16(out, 32767);
  PutLe16(out, 28);
  // The fields end at byte 132; zeros up to 256 make the first frame land on kSqFirstFrame.
  out.resize(256, '\0');
  return out;
}

}  // namespace

// Names compare byte for byte: "All" gives 0x682C, "all" gives 0.
std::uint32_t HuskyNameHash(std::string_view name) {
  for (const StoredNameHash& stored : kHuskyNameHashes) {
    if (stored.name == name) return stored.hash;
  }
  return 0;
}

SquishFixtureFiles LayOutSquishArea(const SquishFixture& fixture) {
  const std::vector<SquishFixtureFrame> frames = FramesOf(fixture);
  SquishFixtureFiles files;
  files.messageOffsets.resize(fixture.messages.size());
  std::uint32_t at = kSqFirstFrame;
  for (const SquishFixtureFrame& frame : frames) {
    if (frame.message >= 0) {
      files.messageOffsets[static_cast<std::size_t>(frame.message)] = at;
    } else {
      files.freeOffsets.push_back(at);
    }
    // The room leaves out the frame header. A message without control, text or slack takes 28 +
    // 238 = 266 bytes, so after one at 256 the next frame starts at 522.
    at += 28 + RoomOf(fixture, frame);
  }
  const std::vector<std::uint32_t>& messages = files.messageOffsets;
  const std::vector<std::uint32_t>& free = files.freeOffsets;
  std::string& sqd = files.sqd;
  sqd = BaseHeader(fixture, files, at);
  // Free frames chain in file order, so a counter finds their neighbours. Messages chain by their
  // number, wherever their frames lie.
  std::size_t freeSeen = 0;
  for (const SquishFixtureFrame& frame : frames) {
    const std::uint32_t room = RoomOf(fixture, frame);
    if (frame.message < 0) {
      sqd += FrameHeader(NextOf(free, freeSeen), PreviousOf(free, freeSeen), room, 0, 0, 1);
      sqd += std::string(room, '\xEE');  // what a deleted message left behind
      ++freeSeen;
      continue;
    }
    const auto i = static_cast<std::size_t>(frame.message);
    const SquishFixtureMessage& m = fixture.messages[i];
    sqd += FrameHeader(NextOf(messages, i), PreviousOf(messages, i), room, MessageLength(m),
                       static_cast<std::uint32_t>(m.control.size()), 0);
    // The slack must be written out, or the following frames would start before their computed
    // offsets.
    sqd += MessageHeader(m, UmsgidOf(fixture, i)) + m.control + m.text + std::string(m.slack, '\0');
  }
  // The index follows message order, even where the frame list puts the messages in another order.
  for (std::size_t i = 0; i < fixture.messages.size(); ++i) {
    const SquishFixtureMessage& m = fixture.messages[i];
    PutLe32(files.sqi, messages[i]);
    PutLe32(files.sqi, UmsgidOf(fixture, i));
    PutLe32(files.sqi, m.hash ? m.hash : HuskyNameHash(m.to));
  }
  // These records are not counted in num_msg, which BaseHeader takes from the messages alone.
  for (std::uint32_t stale = 0; stale < fixture.staleRecords; ++stale) {
    PutLe32(files.sqi, 0);
    PutLe32(files.sqi, 0xFFFFFFFF);
    PutLe32(files.sqi, 0xFFFFFFFF);
  }
  return files;
}

}  // namespace quorvex::testing
