// Every report announced in exactly one packet and marked exactly once,
// wherever a run is stopped dead, and wherever the whole system crashes: for
// each format, a run stopped before its n-th change to the file system, for
// every n until it ends, then a run to the end. Across both, every packet is
// whole, every item is in exactly one packet, every report is marked and no
// other message, nothing else of the area changed, no temporary file and no
// journal is left, and the area is sound to a checker that reads its bytes
// alone. The same holds when the run that makes the marks of a killed one
// from its journal crashes anywhere. QUORVEX_FULL_KILL_SWEEP=1 sweeps larger
// areas (tests/kill/full-sweep).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "jam/jam_layout.h"
#include "layouts/squish_area.h"
#include "msgbase/squish/squish_chain_check.h"
#include "scan/area_scan.h"
#include "scan/mark_journal.h"
#include "scan/scanner_factory.h"
#include "stopped_run.h"
#include "support/fixtures.h"
#include "support/report_fixtures.h"
#include "support/test_clock.h"
#include "support/test_support.h"

namespace quorvex::testing {
namespace {

const std::string kFastEchoSubject = "Area database update information";
const std::string kAllfixSubject = "New file echo auto-added";
const std::string kMarked = " [processed]";

// A generated area: reports, and every third message a chat.
struct SweptMessage {
  std::string from, subject, kludge, text;
};
std::vector<SweptMessage> Generated(std::size_t count) {
  std::vector<SweptMessage> messages;
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string serial = "\x01MSGID: 2:5020/1 " + std::to_string(10000000 + i);
    if (i % 3 == 0) {
      messages.push_back({"Ivan Petrov", "Chat " + std::to_string(i), serial, "Just chatting.\r"});
    } else {
      messages.push_back({"FastEcho", kFastEchoSubject, serial, "Created RU.N" + std::to_string(i) + " 2:5020/1\r"});
    }
  }
  return messages;
}

std::string Fixture(const std::string& name) { return std::string(QUORVEX_SOURCE_DIR) + "/tests/msgbase/" + name; }

// What an area holds, read from its bytes: each message's subject in the
// area's order, and every other byte that a mark must leave as it is.
struct AreaSnapshot {
  std::vector<std::string> subjects;
  std::string rest;
  friend bool operator==(const AreaSnapshot&, const AreaSnapshot&) = default;
};

struct SweptFormat {
  const char* name;
  char letter;
  // Writes the area (the husky library's, or one of generated messages) and
  // answers its path.
  std::string (*lay)(const TempDir& dir, const std::vector<SweptMessage>* generated);
  AreaSnapshot (*take)(const std::string& path);
  // What a checker of the format finds wrong; empty when the area is sound.
  std::string (*faults)(const std::string& path);
};

std::string LayMsg(const TempDir& dir, const std::vector<SweptMessage>* generated) {
  const std::string area = dir / "reports";
  std::filesystem::create_directory(area);
  if (!generated) {
    std::filesystem::copy(Fixture("msg/fixtures"), area);
    std::filesystem::remove(area + "/README.md");
    return area;
  }
  for (std::size_t i = 0; i < generated->size(); ++i) {
    const SweptMessage& m = (*generated)[i];
    MsgFile file = Report(m.from, m.subject, m.kludge + "\r" + m.text);
    file.origNode = file.destNode = 1;  // the system of the message id
    WriteFile(area + "/" + std::to_string(i + 1) + ".msg", BuildMsgFile(file));
  }
  return area;
}

AreaSnapshot TakeMsg(const std::string& area) {
  std::vector<std::string> names = ListDirectory(area);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
  AreaSnapshot snapshot;
  for (const std::string& name : names) {
    std::string bytes = ReadFile(area + "/" + name);
    snapshot.subjects.push_back(MsgSubject(bytes));
    bytes.replace(kMsgSubjectOffset, kMsgSubjectSize, kMsgSubjectSize, '\0');
    snapshot.rest += name + ":" + bytes;
  }
  return snapshot;
}

std::string NoFaults(const std::string&) { return ""; }

std::string LaySquish(const TempDir& dir, const std::vector<SweptMessage>* generated) {
  const std::string area = dir / "area";
  if (!generated) {
    std::filesystem::copy_file(Fixture("squish/fixtures/reports.sqd"), area + ".sqd");
    std::filesystem::copy_file(Fixture("squish/fixtures/reports.sqi"), area + ".sqi");
    return area;
  }
  SquishFixture fixture;
  for (std::size_t i = 0; i < generated->size(); ++i) {
    const SweptMessage& m = (*generated)[i];
    SquishFixtureMessage stored;
    stored.from = m.from;
    stored.to = "SysOp";
    stored.subject = m.subject;
    stored.control = m.kludge + std::string(1, '\0');
    stored.text = m.text;
    fixture.messages.push_back(stored);
    fixture.frames.push_back(SquishFixtureFrame::Message(i));
    if (i % 4 == 1) fixture.frames.push_back(SquishFixtureFrame::Free(100));
  }
  const SquishFixtureFiles files = LayOutSquishArea(fixture);
  WriteFile(area + ".sqd", files.sqd);
  WriteFile(area + ".sqi", files.sqi);
  return area;
}

AreaSnapshot TakeSquish(const std::string& area) {
  std::string sqd = ReadFile(area + ".sqd");
  const std::string sqi = ReadFile(area + ".sqi");
  AreaSnapshot snapshot;
  for (std::uint32_t i = 0; i < GetLe32(sqd, kSqNumMsg) && (i + 1) * kIndexRecord <= sqi.size(); ++i) {
    const std::size_t subject = GetLe32(sqi, i * kIndexRecord + kIndexOfs) + kMsgSubj;
    snapshot.subjects.push_back(ZField(sqd, subject, kMsgSubjSize));
    sqd.replace(subject, kMsgSubjSize, kMsgSubjSize, '\0');
  }
  snapshot.rest = sqd + sqi;
  return snapshot;
}

std::string SquishFaults(const std::string& area) {
  return SquishChainFaults(ReadFile(area + ".sqd"), ReadFile(area + ".sqi"));
}

std::string LayJam(const TempDir& dir, const std::vector<SweptMessage>* generated) {
  const std::string area = dir / "area";
  if (!generated) {
    for (const char* extension : {".jhr", ".jdx", ".jdt"}) {
      std::filesystem::copy_file(Fixture(std::string("jam/fixtures/reports") + extension), area + extension);
    }
    return area;
  }
  JamTestArea jam;
  for (const SweptMessage& m : *generated) {
    jam.messages.push_back(JamMessageOf(m.from, "SysOp", m.subject, m.kludge + "\r" + m.text));
  }
  WriteJamFiles(area, LayOutJamArea(jam));
  return area;
}

// Through the index: the headers a mark appends sit elsewhere, so where a
// header lies is no part of the rest; its fields and subfields are.
AreaSnapshot TakeJam(const std::string& area) {
  AreaSnapshot snapshot;
  for (JamStoredMessage& m : ReadJamThroughIndex(area)) {
    snapshot.subjects.push_back(m.Subfield(kSubject));
    std::string fixed = m.fixed;
    if (fixed.size() >= kFixedHeaderSize) fixed.replace(kHdrSubfieldLen, 4, 4, '\0');
    snapshot.rest += fixed + m.text + std::to_string(m.userCrc);
    for (const JamTestSubfield& subfield : m.subfields) {
      if (subfield.id != kSubject) snapshot.rest += std::to_string(subfield.id) + ":" + subfield.data;
    }
  }
  snapshot.rest += ReadFile(area + ".jdt");
  return snapshot;
}

// Every live record leads to a whole header whose subfields fill it and
// whose text lies inside the text file.
std::string JamFaults(const std::string& area) {
  const std::string jhr = ReadFile(area + ".jhr");
  const std::string jdx = ReadFile(area + ".jdx");
  const std::size_t texts = ReadFile(area + ".jdt").size();
  std::string faults;
  for (std::size_t at = 0; at + 8 <= jdx.size(); at += 8) {
    const std::uint32_t offset = GetLe32(jdx, at + 4);
    if (offset == kNone) continue;
    const JamStoredMessage m = DecodeStoredHeader(jhr, offset);
    std::size_t subfields = 0;
    for (const JamTestSubfield& subfield : m.subfields) subfields += 8 + subfield.data.size();
    if (m.fixed.size() != kFixedHeaderSize || subfields != m.Field(kHdrSubfieldLen) ||
        offset + kFixedHeaderSize + subfields > jhr.size() ||
        std::size_t{m.Field(kHdrTxtOffset)} + m.Field(kHdrTxtLen) > texts) {
      faults += "record " + std::to_string(at / 8) + " leads to no sound header\n";
    }
  }
  return faults;
}

const SweptFormat kFormats[] = {
    {"Msg", 'M', LayMsg, TakeMsg, NoFaults},
    {"Squish", 'S', LaySquish, TakeSquish, SquishFaults},
    {"Jam", 'J', LayJam, TakeJam, JamFaults},
};

// The items of every packet in the directory, each with the number of
// packets that announce it; the temporary files left there.
struct Announced {
  std::map<std::string, int> items;
  std::vector<std::string> leftOver;
};
Announced AnnouncedIn(const std::string& directory) {
  Announced announced;
  for (const std::string& name : ListDirectory(directory)) {
    Packet packet;
    if (!name.ends_with(".pkt") || !ParsePacket(ReadFile(directory + "/" + name), packet)) {
      announced.leftOver.push_back(name);
      continue;
    }
    for (const PacketMessage& m : packet.messages) {
      const std::vector<std::string> lines = m.Lines();
      for (std::size_t i = 3; i < lines.size(); ++i) ++announced.items[lines[i]];
    }
  }
  return announced;
}

struct Sweep {
  const SweptFormat* format;
  bool husky;  // the husky library's area, read by both readers; else a generated one
  Stop stop;
};

class KillSweep : public ::testing::TestWithParam<Sweep> {
 protected:
  void SetUp() override {
    const Sweep& sweep = GetParam();
    const char* full = std::getenv("QUORVEX_FULL_KILL_SWEEP");
    const std::vector<SweptMessage> generated = Generated(full && std::string(full) == "1" ? 300 : 6);
    path_ = sweep.format->lay(dir_, sweep.husky ? nullptr : &generated);
    std::filesystem::create_directory(dir_ / "out");
    pristine_ = Files();
    kinds_ = sweep.husky ? std::vector<ScannerKind>{ScannerKind::FastEcho, ScannerKind::Allfix}
                         : std::vector<ScannerKind>{ScannerKind::FastEcho};
  }
  // The area as a template's source names it.
  ShortString Source() const { return ShortString(std::string(1, GetParam().format->letter) + path_); }
  // The sources of one run of the program, in order, on the area.
  void Run() {
    RunContext run(Profile::os2);
    run.settings.source = Source();
    run.settings.destinationDir = ShortString(dir_ / "out/");
    run.settings.pktSource = run.settings.msgFromAddress = FidoAddress{2, 5020, 1, 0};
    run.settings.pktDestination = FidoAddress{2, 5020, 9999, 0};
    run.settings.msgArea = "NEW.AREAS";
    TemplateBlocks blocks;
    blocks.item = {"@name"};
    for (ScannerKind kind : kinds_) {
      std::unique_ptr<ReportScanner> scanner = MakeScanner(kind, run);
      ScanReportArea(*scanner, blocks, run);
    }
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
      if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path().string());
    }
    return files;
  }
  void Restore() {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove_all(entry.path());
    }
    for (const auto& [name, bytes] : pristine_) {
      std::filesystem::create_directories(std::filesystem::path(name).parent_path());
      WriteFile(name, bytes);
    }
    std::filesystem::create_directory(dir_ / "out");
  }
  std::string LeftInArea() const {
    std::string left;
    for (const auto& [name, bytes] : Files()) {
      if (name.ends_with(".jnl")) left += name + "\n";
    }
    return left;
  }
  // A run to the end on the pristine area: what every stopped run and the
  // run after it must add up to.
  struct Outcome {
    AreaSnapshot area;
    Announced announced;
  };
  Outcome RunToTheEnd() {
    Run();
    return Outcome{GetParam().format->take(path_), AnnouncedIn(dir_ / "out")};
  }
  // Every item of the reference in exactly one packet, the area as the
  // reference left it, and nothing left over.
  void ExpectAsTheReference(const Outcome& reference) {
    const Announced announced = AnnouncedIn(dir_ / "out");
    EXPECT_EQ(announced.leftOver, std::vector<std::string>{});
    std::map<std::string, int> once = reference.announced.items;
    for (auto& [item, packets] : once) packets = 1;
    EXPECT_EQ(announced.items, once);
    EXPECT_EQ(GetParam().format->take(path_), reference.area);
    EXPECT_EQ(GetParam().format->faults(path_), "");
    EXPECT_EQ(LeftInArea(), "");
  }

  TempDir dir_;
  std::string path_;
  std::map<std::string, std::string> pristine_;
  std::vector<ScannerKind> kinds_;
  ConsoleCapture console_;
  TestClock clock_{platform::ClockReading{2026, 12, 24, 3, 0, 0, 0}};
};

TEST_P(KillSweep, EveryReportIsAnnouncedAndMarkedExactlyOnceWhereverTheRunStops) {
  const SweptFormat& format = *GetParam().format;
  const AreaSnapshot before = format.take(path_);
  const Outcome reference = RunToTheEnd();
  ASSERT_FALSE(reference.announced.items.empty());
  ASSERT_EQ(reference.area.rest, before.rest);
  for (std::size_t i = 0; i < before.subjects.size(); ++i) {
    const bool report = before.subjects[i] == kFastEchoSubject || before.subjects[i] == kAllfixSubject;
    ASSERT_EQ(reference.area.subjects[i], report ? before.subjects[i] + kMarked : before.subjects[i]) << i;
  }

  for (int n = 1;; ++n) {
    SCOPED_TRACE("stopped before change " + std::to_string(n));
    Restore();
    const bool stopped = RunStoppedAt(n, GetParam().stop, [this] { Run(); });
    Run();
    ExpectAsTheReference(reference);
    if (!stopped || HasFailure()) break;
  }
}

// A run killed just after its packet went out leaves the journal, and no
// temporary file, for the next run to make every mark from. Crashed
// anywhere itself, that run and the one after it still leave every report
// marked once and announce none of them again. The killed run is made anew
// for each crash: a copy of what it left would give the temporary file
// another identity than the one the journal holds.
class ResumedRunSweep : public KillSweep {
 protected:
  // The first change before which a kill leaves the marks of a packet that
  // went out to the next run; 0 when none does.
  int FirstKillAfterThePacket() {
    for (int n = 1; RunKilledAt(n); ++n) {
      if (MarksOfAPacketThatWentOutArePending()) return n;
    }
    return 0;
  }
  // The journal is armed, and the temporary file it names is gone.
  bool MarksOfAPacketThatWentOutArePending() const {
    PendingMarks pending;
    return ReadMarkJournal(MarkJournalPath(Source().view()).view(), Profile::os2, pending) == JournalReading::kRead &&
           pending.armed && !std::filesystem::exists(pending.tempPath);
  }
  bool RunKilledAt(int n) {
    Restore();
    return RunStoppedAt(n, Stop::kKill, [this] { Run(); });
  }
};

TEST_P(ResumedRunSweep, EveryReportIsMarkedOnceWhereverTheResumingRunCrashes) {
  const Outcome reference = RunToTheEnd();
  const int killed = FirstKillAfterThePacket();
  ASSERT_GT(killed, 0);
  for (int n = 1;; ++n) {
    SCOPED_TRACE("the resuming run crashed before change " + std::to_string(n));
    if (n > 1) RunKilledAt(killed);
    const bool crashed = RunStoppedAt(n, Stop::kCrash, [this] { Run(); });
    Run();
    ExpectAsTheReference(reference);
    if (!crashed || HasFailure()) break;
  }
}

std::string SweepName(const ::testing::TestParamInfo<Sweep>& info) {
  return std::string(info.param.stop == Stop::kCrash ? "Crash" : "Kill") + (info.param.husky ? "Husky" : "Generated") +
         info.param.format->name;
}
void PrintTo(const Sweep& sweep, std::ostream* os) {
  *os << (sweep.stop == Stop::kCrash ? "a crash" : "a kill") << " on "
      << (sweep.husky ? "the husky library's " : "a generated ") << sweep.format->name << " area";
}

std::vector<Sweep> Sweeps() {
  std::vector<Sweep> sweeps;
  for (const Stop stop : {Stop::kKill, Stop::kCrash}) {
    for (const bool husky : {false, true}) {
      for (const SweptFormat& format : kFormats) sweeps.push_back(Sweep{&format, husky, stop});
    }
  }
  return sweeps;
}

INSTANTIATE_TEST_SUITE_P(Areas, KillSweep, ::testing::ValuesIn(Sweeps()), SweepName);

std::vector<Sweep> Crashes() {
  std::vector<Sweep> crashes;
  for (const Sweep& sweep : Sweeps()) {
    if (sweep.stop == Stop::kCrash) crashes.push_back(sweep);
  }
  return crashes;
}

INSTANTIATE_TEST_SUITE_P(Areas, ResumedRunSweep, ::testing::ValuesIn(Crashes()), SweepName);

}  // namespace
}  // namespace quorvex::testing
