// A Squish area made of the input: open, walk, open and read every message,
// write one back, create and delete one, close, and open the area again.
//
// The first byte steers the run:
//   bits 0-1  the build: OS/2, Win32, DOS, OS/2
//   bit 2     the files as they are: the .sqi, then the .sqd, each behind
//             its length (two bytes); otherwise the area is laid out from
//             the input (LayOutArea)
//   bit 3     a netmail area, whose addresses are written back too
// After the area come the steps of the run (AreaRun::RunSteps).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base_harness.h"
#include "fuzz_support.h"
#include "msgbase/message_base.h"
#include "squish/squish_chain_check.h"
#include "squish/squish_layout.h"
#include "support/fixtures.h"
#include "support/test_support.h"

namespace quorvex::fuzzing {
namespace {

constexpr std::uint8_t kRawFiles = 0x04;
constexpr std::size_t kMaxMessages = 4;
constexpr std::size_t kMaxDamages = 4;

constexpr std::size_t kSubjectWidth = 71;
constexpr std::size_t kNameWidth = 35;
constexpr std::size_t kMessageHeader = 238;
// A kludge line of the control information is read up to this length.
constexpr std::size_t kLongestKludge = 16383;

struct AreaFiles {
  std::string sqd, sqi;
};

// One message, and the frame in front of it: a flags byte (bit 0 the text
// ends with a NUL, bit 1 slack behind it, bit 2 a free frame before it, bit 3
// a umsgid of its own, bit 4 addresses of its own), the low attribute bits
// (two bytes), the names, the subject, the control information and the text
// as stored, then the numbers the flags ask for.
void LayOutMessage(InputReader& in, testing::SquishFixture& fixture) {
  testing::SquishFixtureMessage m;
  const std::uint8_t flags = in.Byte();
  m.attr = 0x00020000 | in.U16();
  m.from = in.Text(40);
  m.to = in.Text(40);
  m.subject = in.Text(80);
  m.control = in.Text(2048);
  m.text = in.Text(4096);
  if (flags & 0x01) m.text.push_back('\0');
  if (flags & 0x02) m.slack = in.Byte();
  if (flags & 0x04) fixture.frames.push_back(testing::SquishFixtureFrame::Free(in.U16() % 2048));
  if (flags & 0x08) m.umsgid = in.U32();
  if (flags & 0x10) {
    m.zone = static_cast<std::int16_t>(in.U16());
    m.net = static_cast<std::int16_t>(in.U16());
    m.node = static_cast<std::int16_t>(in.U16());
  }
  fixture.frames.push_back(testing::SquishFixtureFrame::Message(fixture.messages.size()));
  fixture.messages.push_back(m);
}

// One damaged field of the base header, a frame header or an index record,
// or a file cut short.
void Damage(InputReader& in, const testing::SquishFixtureFiles& laid, AreaFiles& files) {
  static constexpr std::size_t kBaseFields[] = {testing::kSqNumMsg,    testing::kSqHighMsg,   testing::kSqUid,
                                                testing::kSqBeginFrame, testing::kSqLastFrame, testing::kSqFreeFrame,
                                                testing::kSqLastFreeFrame, testing::kSqEndFrame};
  static constexpr std::size_t kFrameFields[] = {testing::kFrameId,        testing::kFrameNext,
                                                 testing::kFramePrev,      testing::kFrameLength,
                                                 testing::kFrameMsgLength, testing::kFrameClen};
  const std::uint8_t what = in.Byte();
  const std::uint32_t raw = in.U32();
  const std::size_t pick = what >> 3;
  std::string* file = &files.sqd;
  std::size_t at = 0;
  switch (what % 6) {
    case 0: at = kBaseFields[pick % std::size(kBaseFields)]; break;
    case 1: at = laid.messageOffsets[pick % laid.messageOffsets.size()] + kFrameFields[(pick >> 2) % 6]; break;
    case 2:
      if (laid.freeOffsets.empty()) return;
      at = laid.freeOffsets[pick % laid.freeOffsets.size()] + kFrameFields[(pick >> 2) % 6];
      break;
    case 3:
      file = &files.sqi;
      at = pick % 8 * testing::kIndexRecord + (pick >> 3) % 3 * 4;
      break;
    case 4: {
      // The frame type, which is 16 bits wide.
      const std::size_t frame = laid.messageOffsets[pick % laid.messageOffsets.size()] + testing::kFrameType;
      if (frame + 2 <= file->size()) testing::PokeLe16(*file, frame, static_cast<std::uint16_t>(raw % 3));
      return;
    }
    default:
      file = (pick & 1) ? &files.sqi : &files.sqd;
      file->resize(raw % (file->size() + 1));
      return;
  }
  if (at + 4 > file->size()) return;
  std::vector<std::uint32_t> frames = laid.messageOffsets;
  frames.insert(frames.end(), laid.freeOffsets.begin(), laid.freeOffsets.end());
  testing::PokeLe32(*file, at, DamagedValue(raw, testing::GetLe32(*file, at), frames, files.sqd.size()));
}

// Laid out: the number of messages (1 to 4) and stale index records behind
// them, the messages (LayOutMessage), then up to four damages (Damage).
AreaFiles LayOutArea(InputReader& in) {
  testing::SquishFixture fixture;
  const std::uint8_t shape = in.Byte();
  fixture.staleRecords = (shape >> 2) % 3;
  for (std::size_t i = 0; i <= shape % kMaxMessages; ++i) LayOutMessage(in, fixture);
  const testing::SquishFixtureFiles laid = testing::LayOutSquishArea(fixture);
  AreaFiles files{laid.sqd, laid.sqi};
  for (std::size_t i = in.Byte() % (kMaxDamages + 1); i > 0; --i) Damage(in, laid, files);
  return files;
}

AreaFiles RawArea(InputReader& in) {
  AreaFiles files;
  files.sqi = in.Text(0xFFFF);
  files.sqd = in.Text(0xFFFF);
  return files;
}

// The kludge lines the control information stands for: a ^A past its first
// byte starts a line, NULs are dropped, a line is read up to its limit.
std::string LinesOfControl(std::string_view control) {
  std::string lines, line;
  for (std::size_t i = 0; i < control.size(); ++i) {
    if (control[i] == '\x01' && i > 0) {
      if (!line.empty()) lines += line + '\r';
      line.clear();
    }
    if (control[i] != '\0' && line.size() < kLongestKludge) line.push_back(control[i]);
  }
  if (!line.empty()) lines += line + '\r';
  return lines;
}

// An open message holds what its frame in the files holds, and nothing else.
void CheckOpenMessage(MessageBase& base, const AreaFiles& files) {
  const std::size_t record = static_cast<std::size_t>(base.CurrentNumber() - 1) * testing::kIndexRecord;
  QUORVEX_FUZZ_CHECK(record + testing::kIndexRecord <= files.sqi.size());
  const std::uint32_t frame = testing::GetLe32(files.sqi, record + testing::kIndexOfs);
  QUORVEX_FUZZ_CHECK(frame >= testing::kSqFirstFrame && std::size_t{frame} + 28 <= files.sqd.size());
  QUORVEX_FUZZ_CHECK(testing::GetLe32(files.sqd, frame + testing::kFrameId) == testing::kFrameSignature);
  QUORVEX_FUZZ_CHECK(testing::GetLe16(files.sqd, frame + testing::kFrameType) == 0);
  const std::uint32_t used = testing::GetLe32(files.sqd, frame + testing::kFrameMsgLength);
  const std::uint32_t clen = testing::GetLe32(files.sqd, frame + testing::kFrameClen);
  QUORVEX_FUZZ_CHECK(std::uint64_t{frame} + 28 + used <= files.sqd.size());
  QUORVEX_FUZZ_CHECK(std::uint64_t{kMessageHeader} + clen <= used);
  const std::string_view room = std::string_view(files.sqd).substr(frame + 28, used);
  std::string_view text = room.substr(kMessageHeader + clen);
  if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  QUORVEX_FUZZ_CHECK(WholeTextOf(base) == LinesOfControl(room.substr(kMessageHeader, clen)) + std::string(text));
  QUORVEX_FUZZ_CHECK(base.GetFrom() == testing::ZField(files.sqd, frame + testing::kMsgFrom, kNameWidth));
  QUORVEX_FUZZ_CHECK(base.GetTo() == testing::ZField(files.sqd, frame + testing::kMsgTo, kNameWidth));
  QUORVEX_FUZZ_CHECK(base.GetSubject() == testing::ZField(files.sqd, frame + testing::kMsgSubj, kSubjectWidth));
}

class SquishRun : public AreaRun {
 public:
  SquishRun(std::uint8_t control, const testing::TempDir& scratch) : AreaRun('S', control, scratch) {}

 private:
  AreaFiles Files() const { return AreaFiles{File("sqd"), File("sqi")}; }
  std::size_t IndexRecords() const override { return File("sqi").size() / testing::kIndexRecord; }
  bool MayRefuse() const override { return File("sqd").size() < testing::kSqFirstFrame; }
  void CheckAgainstFiles() override { CheckOpenMessage(base(), Files()); }
  bool Sound() const {
    const AreaFiles files = Files();
    return testing::SquishChainFaults(files.sqd, files.sqi).empty();
  }
  // Sound chains stay sound.
  void BeforeChange() override { sound_ = Sound(); }
  void AfterChange() override { QUORVEX_FUZZ_CHECK(!sound_ || Sound()); }
  bool KeepsOthers() const override { return sound_; }
  // Every line reads back.
  void CheckReadBack(const std::string& written, const std::string& read) override {
    QUORVEX_FUZZ_CHECK(LinesOf(read) == LinesOf(written));
  }
  void CheckDeleted(std::int32_t countBefore) override { QUORVEX_FUZZ_CHECK(base().MessageCount() == countBefore - 1); }

  bool sound_ = false;
};

void WriteArea(std::uint8_t control, InputReader& in, const testing::TempDir& scratch) {
  const AreaFiles files = (control & kRawFiles) ? RawArea(in) : LayOutArea(in);
  testing::WriteFile(scratch / "area.sqd", files.sqd);
  testing::WriteFile(scratch / "area.sqi", files.sqi);
}

}  // namespace
}  // namespace quorvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvex::fuzzing::RunAreaInput<quorvex::fuzzing::SquishRun>(quorvex::fuzzing::AsText(data, size),
                                                                quorvex::fuzzing::WriteArea);
  return 0;
}
