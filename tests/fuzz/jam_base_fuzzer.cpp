// A JAM area made of the input: open, walk, open and read every message,
// write one back, create and delete one, close, and open the area again.
//
// The first byte steers the run:
//   bits 0-1  the build: OS/2, Win32, DOS, OS/2
//   bit 2     the files as they are: the .jdx, the .jdt, the .jhr and the
//             .jlr, each behind its length (two bytes); an empty .jlr is
//             none; otherwise the area is laid out from the input
//             (LayOutArea)
//   bit 3     a netmail area, whose addresses are written back too
// After the area come the steps of the run (AreaRun::RunSteps).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base_harness.h"
#include "fuzz_support.h"
#include "jam/jam_layout.h"
#include "msgbase/message_base.h"
#include "support/test_support.h"

namespace quorvex::fuzzing {
namespace {

constexpr std::uint8_t kRawFiles = 0x04;
constexpr std::size_t kMaxMessages = 4;
constexpr std::size_t kMaxSubfields = 8;
constexpr std::size_t kMaxDamages = 4;
constexpr std::size_t kIndexRecord = 8;
constexpr std::size_t kSubfieldArea = 12288;

struct AreaFiles {
  std::string jhr, jdx, jdt, jlr;
};

// The ids a subfield is given: every id the format names, and one it does not.
constexpr std::uint16_t kSubfieldIds[] = {
    testing::kOAddress, testing::kDAddress, testing::kSenderName, testing::kReceiverName,
    testing::kMsgId,    testing::kReplyId,  testing::kSubject,    testing::kPid,
    testing::kTrace,    testing::kEnclosedFile, 11,               testing::kFtsKludge,
    testing::kSeenBy2D, testing::kPath2D,   testing::kFlags,      testing::kTzUtc,
};

// One message: a flags byte (bit 0 its index record is deleted, bit 1 an
// attribute of its own, bits 2-4 the number of subfields), then each
// subfield's id (one of kSubfieldIds) and data, then the stored text.
void LayOutMessage(InputReader& in, testing::JamTestArea& area) {
  testing::JamTestMessage m;
  const std::uint8_t flags = in.Byte();
  m.deleted = (flags & 0x01) != 0;
  if (flags & 0x02) m.attribute = in.U32();
  for (std::size_t i = (flags >> 2) % (kMaxSubfields + 1); i > 0; --i) {
    const std::uint16_t id = kSubfieldIds[in.Byte() % std::size(kSubfieldIds)];
    m.subfields.push_back({id, std::string(in.Text(400))});
  }
  m.text = in.Text(4096);
  area.messages.push_back(m);
}

// One damaged field of the base header, a message header or an index
// record, or a file cut short.
void Damage(InputReader& in, const testing::JamTestFiles& laid, AreaFiles& files) {
  static constexpr std::size_t kBaseFields[] = {testing::kBaseModCounter, testing::kBaseActiveMsgs,
                                                testing::kBaseBaseMsgNum};
  // The fixed header's lengths and offsets, and the first subfield's DatLen.
  static constexpr std::size_t kHeaderFields[] = {testing::kHdrSubfieldLen, testing::kHdrTxtOffset,
                                                  testing::kHdrTxtLen,      testing::kFixedHeaderSize + 4,
                                                  testing::kHdrMessageNumber, testing::kHdrAttribute};
  const std::uint8_t what = in.Byte();
  const std::uint32_t raw = in.U32();
  const std::size_t pick = what >> 2;
  std::string* file = &files.jhr;
  std::size_t at = 0;
  switch (what % 4) {
    case 0: at = kBaseFields[pick % std::size(kBaseFields)]; break;
    case 1:
      at = laid.headerAt[pick % laid.headerAt.size()] + kHeaderFields[(pick >> 2) % std::size(kHeaderFields)];
      break;
    case 2:
      file = &files.jdx;
      at = pick % 8 * kIndexRecord + (pick >> 3) % 2 * 4;
      break;
    default: {
      std::string* const cut[] = {&files.jhr, &files.jdx, &files.jdt};
      file = cut[pick % 3];
      file->resize(raw % (file->size() + 1));
      return;
    }
  }
  if (at + 4 > file->size()) return;
  const std::vector<std::uint32_t> headers(laid.headerAt.begin(), laid.headerAt.end());
  std::string value;
  testing::PutLe32(value, DamagedValue(raw, testing::GetLe32(*file, at), headers, file->size()));
  file->replace(at, 4, value);
}

// Laid out: a shape byte (bits 0-1 the number of messages less one, bit 2
// an ActiveMsgs of its own, bit 3 a BaseMsgNum of its own, bit 4 a lastread
// file), the numbers it asks for, the lastread file, the messages
// (LayOutMessage), then up to four damages (Damage).
AreaFiles LayOutArea(InputReader& in) {
  testing::JamTestArea area;
  const std::uint8_t shape = in.Byte();
  if (shape & 0x04) area.activeMsgs = in.U32();
  if (shape & 0x08) area.baseMsgNum = in.U32();
  AreaFiles files;
  if (shape & 0x10) files.jlr = in.Text(255);
  for (std::size_t i = 0; i <= shape % kMaxMessages; ++i) LayOutMessage(in, area);
  const testing::JamTestFiles laid = testing::LayOutJamArea(area);
  files.jhr = laid.jhr;
  files.jdx = laid.jdx;
  files.jdt = laid.jdt;
  for (std::size_t i = in.Byte() % (kMaxDamages + 1); i > 0; --i) Damage(in, laid, files);
  return files;
}

AreaFiles RawArea(InputReader& in) {
  AreaFiles files;
  files.jdx = in.Text(0xFFFF);
  files.jdt = in.Text(0xFFFF);
  files.jhr = in.Text(0xFFFF);
  files.jlr = in.Text(0xFFFF);
  return files;
}

bool IsKludge(std::string_view line) { return line.starts_with('\x01'); }

// The lines that are no kludges, in text order.
std::vector<std::string> PlainLines(std::string_view text) {
  std::vector<std::string> lines = LinesOf(text);
  std::erase_if(lines, [](const std::string& line) { return IsKludge(line); });
  return lines;
}

// An open message holds the text stored for it whole, and no more than its
// subfields and that text can give.
void CheckOpenMessage(MessageBase& base, const AreaFiles& files) {
  const std::uint32_t baseMsgNum = testing::GetLe32(files.jhr, testing::kBaseBaseMsgNum);
  const std::size_t record = (static_cast<std::uint32_t>(base.CurrentNumber()) - baseMsgNum) * kIndexRecord;
  QUORVEX_FUZZ_CHECK(record + kIndexRecord <= files.jdx.size());
  const std::size_t header = testing::GetLe32(files.jdx, record + 4);
  QUORVEX_FUZZ_CHECK(header + testing::kFixedHeaderSize <= files.jhr.size());
  const std::uint32_t subfieldLen = testing::GetLe32(files.jhr, header + testing::kHdrSubfieldLen);
  const std::size_t area = std::min<std::size_t>(subfieldLen, kSubfieldArea);
  QUORVEX_FUZZ_CHECK(header + testing::kFixedHeaderSize + area <= files.jhr.size());
  const std::uint64_t textAt = testing::GetLe32(files.jhr, header + testing::kHdrTxtOffset);
  const std::uint64_t textLength = testing::GetLe32(files.jhr, header + testing::kHdrTxtLen);
  QUORVEX_FUZZ_CHECK(textAt + textLength <= files.jdt.size());

  const std::string text = WholeTextOf(base);
  // Each subfield becomes one line with a prefix and a CR at most, and the
  // addresses of a netmail area a few more.
  QUORVEX_FUZZ_CHECK(text.size() <= textLength + 2 * area + 512);
  const std::vector<std::string> stored = PlainLines(std::string_view(files.jdt).substr(textAt, textLength));
  const std::vector<std::string> shown = PlainLines(text);
  QUORVEX_FUZZ_CHECK(stored.empty() ||
                     std::search(shown.begin(), shown.end(), stored.begin(), stored.end()) != shown.end());
}

// What a write keeps of the lines: every line that is no kludge in its
// order, except SEEN-BY lines, which go behind the text; and every line at
// all, in any order, but the address kludges that the subfields carry.
struct KeptLines {
  explicit KeptLines(std::string_view text) {
    for (std::string& line : LinesOf(text)) {
      if (!IsKludge(line) && !line.starts_with("SEEN-BY: ")) ordered.push_back(line);
      static constexpr std::string_view kRebuilt[] = {"\x01INTL", "\x01" "FMPT", "\x01TOPT", "\x01MSGID:"};
      if (std::none_of(std::begin(kRebuilt), std::end(kRebuilt),
                       [&line](std::string_view prefix) { return line.starts_with(prefix); })) {
        all.push_back(std::move(line));
      }
    }
    std::sort(all.begin(), all.end());
  }
  friend bool operator==(const KeptLines&, const KeptLines&) = default;
  std::vector<std::string> ordered, all;
};

class JamRun : public AreaRun {
 public:
  JamRun(std::uint8_t control, const testing::TempDir& scratch) : AreaRun('J', control, scratch) {}

 private:
  std::size_t IndexRecords() const override { return File("jdx").size() / kIndexRecord; }
  // A header file too short for its base header, or numbers past 2^31 - 1.
  bool MayRefuse() const override {
    const std::string jhr = File("jhr");
    if (jhr.size() < testing::kBaseHeaderSize) return true;
    const std::uint64_t first = testing::GetLe32(jhr, testing::kBaseBaseMsgNum);
    return first + std::max<std::size_t>(IndexRecords(), 1) - 1 > 0x7FFFFFFF;
  }
  void CheckAgainstFiles() override {
    CheckOpenMessage(base(), AreaFiles{File("jhr"), File("jdx"), File("jdt"), {}});
  }
  bool SkipsClaimedRoom() const override { return true; }
  // The Win32 build numbers no more messages than its stored ActiveMsgs says.
  bool Hidden(std::int32_t number) override {
    return profile().jamExistsTestsRangeOnly && !base().MessageExists(number);
  }
  // The lines a write keeps, and written again unchanged the message reads
  // the same. Not in a netmail area: there the open puts a TOPT line before
  // the INTL line, which overrides its point when the addresses are read.
  void CheckReadBack(const std::string& written, const std::string& read) override {
    QUORVEX_FUZZ_CHECK(KeptLines(read) == KeptLines(written));
    if (netmail()) return;
    const ShortString subject = base().GetSubject();
    if (!base().WriteMessage()) return;
    QUORVEX_FUZZ_CHECK(Reopen(base().CurrentNumber()) == read);
    QUORVEX_FUZZ_CHECK(base().GetSubject() == subject);
  }
  // A build that packs the index at once keeps only live records, and counts
  // them: one fewer, or more where ActiveMsgs counted a deleted record.
  void CheckDeleted(std::int32_t countBefore) override {
    if (profile().jamPackingKeepsActiveMsgs) return;
    const std::string index = File("jdx");
    for (std::size_t at = 0; at + kIndexRecord <= index.size(); at += kIndexRecord) {
      QUORVEX_FUZZ_CHECK(testing::GetLe32(index, at + 4) != 0xFFFFFFFF);
    }
    const std::int32_t count = base().MessageCount();
    QUORVEX_FUZZ_CHECK(count < countBefore && static_cast<std::size_t>(count) == IndexRecords());
  }
};

void WriteArea(std::uint8_t control, InputReader& in, const testing::TempDir& scratch) {
  const AreaFiles files = (control & kRawFiles) ? RawArea(in) : LayOutArea(in);
  testing::WriteFile(scratch / "area.jhr", files.jhr);
  testing::WriteFile(scratch / "area.jdx", files.jdx);
  testing::WriteFile(scratch / "area.jdt", files.jdt);
  if (!files.jlr.empty()) testing::WriteFile(scratch / "area.jlr", files.jlr);
}

}  // namespace
}  // namespace quorvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvex::fuzzing::RunAreaInput<quorvex::fuzzing::JamRun>(quorvex::fuzzing::AsText(data, size),
                                                             quorvex::fuzzing::WriteArea);
  return 0;
}
