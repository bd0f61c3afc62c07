// A walk judges most messages of a Squish or JAM area by the names it peeks
// at where the window on the area's files holds them, and opens only those
// that may be reports. Wherever the window's edge or the file's end falls,
// and over damaged, deleted and shuffled messages, it takes the same
// reports, logs the same lines and leaves the same bytes as a walk that
// opens every message.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "digest_writer_fixture.h"
#include "layouts/byte_layout.h"
#include "layouts/jam_area.h"
#include "layouts/squish_area.h"
#include "msgbase/file_window.h"
#include "msgbase/jam/jam_base.h"
#include "msgbase/squish/squish_base.h"
#include "scan/report_marks.h"
#include "scan/scanner_factory.h"
#include "support/console_capture.h"

namespace quorvex::testing {
namespace {

// The format's base as a walk finds it, or with every peek refused and no
// message passed over, so that the walk opens each message.
template <typename Base>
class WalkedBase final : public Base {
 public:
  WalkedBase(const Profile& profile, bool peeks) : Base(profile), peeks_(peeks) {}
  bool PeekNames(MessageNames& names) override { return peeks_ && Base::PeekNames(names); }
  void SkipRejected(const NameTest& test) override {
    if (peeks_) Base::SkipRejected(test);
  }
  bool OpenMessage() override {
    ++opened_;
    return Base::OpenMessage();
  }
  int Opened() const { return opened_; }

 private:
  bool peeks_;
  int opened_ = 0;
};

// An area's files by their extensions.
using AreaFiles = std::map<std::string, std::string>;

// What anyone can see of a walk and the marks after it.
struct WalkOutcome {
  std::string log;
  std::vector<std::int32_t> reports;
  AreaFiles files;
  friend bool operator==(const WalkOutcome&, const WalkOutcome&) = default;
};

void PrintTo(const WalkOutcome& outcome, std::ostream* os) {
  *os << "reports " << ::testing::PrintToString(outcome.reports) << ", log:\n" << outcome.log;
}

struct AgreedWalks {
  int peeked = 0;  // messages the peeking walks passed over unopened
  std::vector<std::int32_t> reports;
};

constexpr char kFastEchoSubject[] = "Area database update information";

struct Message {
  std::string from, subject, text;
};

// Chat around two FastEcho reports and an ALLFIX one.
std::vector<Message> SixMessages() {
  return {
      {"Someone", "Hello", "Just chat.\r"},
      {"FastEcho", kFastEchoSubject, "Created RU.ONE 2:5020/7\r"},
      {"ALLFIX", "New file echo auto-added", "Name    LINUXSRC\rComment sources\rSystems:\r2:5020/52\r"},
      {"Other", "Re: Hello", "More chat.\r"},
      {"FastEcho", kFastEchoSubject, "Created RU.TWO 2:5020/8\r"},
      {"Last", "Bye", "The end.\r"},
  };
}

// Who walks the area: the builds that read it, the readers that judge it.
struct Walkers {
  std::vector<const Profile*> builds;
  std::vector<ScannerKind> kinds;
};
const Walkers kEveryWalker{{&Profile::os2, &Profile::w32, &Profile::dpmi},
                           {ScannerKind::FastEcho, ScannerKind::Allfix}};
// For the sweeps over hundreds of areas.
const Walkers kOneWalker{{&Profile::os2}, {ScannerKind::FastEcho}};

// The numbers of the FastEcho reports among the messages.
std::vector<std::int32_t> FastEchoNumbers(const std::vector<Message>& messages) {
  std::vector<std::int32_t> numbers;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (messages[i].from == "FastEcho") numbers.push_back(static_cast<std::int32_t>(i + 1));
  }
  return numbers;
}

// The end of the first block the window holds: the base header's read fills it from byte 0.
constexpr std::size_t kWindowEdge = kFileWindowSize;

class PeekedWalkTest : public DigestRunTest {
 protected:
  // The area laid anew, walked by one reader as a run walks it, and its reports marked.
  template <typename Base>
  WalkOutcome Walk(const AreaFiles& files, ScannerKind kind, const Profile& profile, bool peeks, int& opened) {
    std::filesystem::remove_all(areaDir_);
    std::filesystem::create_directory(areaDir_);
    for (const auto& [extension, bytes] : files) WriteFile(area_ + extension, bytes);
    ConsoleCapture console;
    std::unique_ptr<ReportScanner> scanner = MakeScanner(kind, run);
    {
      WalkedBase<Base> base(profile, peeks);
      EXPECT_TRUE(base.OpenArea(area_));
      scanner->WalkArea(base);
      MarkReports(base, scanner->Reports());
      base.CloseArea();
      opened += base.Opened();
    }
    WalkOutcome outcome{console.text(), {}, {}};
    for (const FoundReport& report : scanner->Reports()) outcome.reports.push_back(report.number);
    for (const std::string& name : ListDirectory(areaDir_)) outcome.files[name] = ReadFile(areaDir_ + "/" + name);
    return outcome;
  }

  // Both walks by each of the walkers; answers how many messages the
  // peeking walks judged by their names, and the reports the last one took.
  template <typename Base>
  AgreedWalks ExpectWalksAgree(const AreaFiles& files, const Walkers& walkers = kEveryWalker) {
    AgreedWalks agreed;
    for (const Profile* build : walkers.builds) {
      for (const ScannerKind kind : walkers.kinds) {
        SCOPED_TRACE(::testing::Message() << build->tag << ", reader " << static_cast<int>(kind));
        int openedPeeking = 0, openedAll = 0;
        const WalkOutcome peeking = Walk<Base>(files, kind, *build, true, openedPeeking);
        EXPECT_EQ(peeking, Walk<Base>(files, kind, *build, false, openedAll));
        agreed.peeked += openedAll - openedPeeking;
        agreed.reports = peeking.reports;
      }
    }
    return agreed;
  }

  std::string areaDir_ = dir / "area";
  std::string area_ = areaDir_ + "/area";
};

// Squish: the messages in frames, chained in the order given.

SquishFixtureMessage SquishMessage(const Message& message) {
  SquishFixtureMessage m;
  m.from = message.from;
  m.to = "SysOp";
  m.subject = message.subject;
  m.control = std::string("\x01MSGID: 2:5020/1 1a2b3c4d") + '\0';
  m.text = message.text + '\0';
  return m;
}

SquishFixture SquishFixtureOf(const std::vector<Message>& messages) {
  SquishFixture fixture;
  for (const Message& message : messages) fixture.messages.push_back(SquishMessage(message));
  return fixture;
}

AreaFiles SquishFilesOf(const SquishFixtureFiles& files) { return {{".sqd", files.sqd}, {".sqi", files.sqi}}; }

using SquishDamage = std::function<void(SquishFixtureFiles&, std::size_t message)>;

// A field of the message's frame set to the value.
SquishDamage FrameField(std::size_t field, std::uint32_t value) {
  return [=](SquishFixtureFiles& f, std::size_t message) { PokeLe32(f.sqd, f.messageOffsets[message] + field, value); };
}

// The message's index record pointing elsewhere.
SquishDamage IndexPointing(std::function<std::uint32_t(const SquishFixtureFiles&)> offset) {
  return [=](SquishFixtureFiles& f, std::size_t message) {
    PokeLe32(f.sqi, message * kIndexRecord + kIndexOfs, offset(f));
  };
}

TEST_F(PeekedWalkTest, ADamagedSquishMessageIsJudgedAsItsOpenJudgesIt) {
  const std::vector<std::pair<const char*, SquishDamage>> damages = {
      {"a frame without its id", FrameField(kFrameId, 0x12345678)},
      {"a free frame in the message chain", FrameField(kFrameType, 1)},
      {"msg_length past its frame",
       [](SquishFixtureFiles& f, std::size_t message) {
         const std::size_t frame = f.messageOffsets[message];
         PokeLe32(f.sqd, frame + kFrameMsgLength, GetLe32(f.sqd, frame + kFrameLength) + 1);
       }},
      {"clen past the message", FrameField(kFrameClen, 200)},
      {"clen past the end of the file", FrameField(kFrameClen, 0x7FFFFFF0)},
      {"msg_length and frame_length past the end of the file",
       [](SquishFixtureFiles& f, std::size_t message) {
         FrameField(kFrameMsgLength, 100000)(f, message);
         FrameField(kFrameLength, 100000)(f, message);
       }},
      {"msg_length shorter than the message header", FrameField(kFrameMsgLength, 100)},
      {"an index record pointing at offset 0", IndexPointing([](const SquishFixtureFiles&) { return 0u; })},
      {"an index record pointing into the base header", IndexPointing([](const SquishFixtureFiles&) { return 100u; })},
      {"an index record pointing past the end",
       IndexPointing([](const SquishFixtureFiles& f) { return static_cast<std::uint32_t>(f.sqd.size() + 10); })},
      {"an index record pointing inside another message",
       IndexPointing([](const SquishFixtureFiles& f) { return f.messageOffsets[0] + 40; })},
  };
  const SquishFixtureFiles pristine = LayOutSquishArea(SquishFixtureOf(SixMessages()));
  for (const auto& [what, damage] : damages) {
    for (const std::size_t message : {1, 3}) {  // a report, and chat
      SCOPED_TRACE(::testing::Message() << what << ", message " << message + 1);
      SquishFixtureFiles files = pristine;
      damage(files, message);
      EXPECT_GT(ExpectWalksAgree<SquishBase>(SquishFilesOf(files)).peeked, 0);
    }
  }
}

TEST_F(PeekedWalkTest, SquishFramesOutOfTheIndexOrderAreJudgedInTheIndexOrder) {
  SquishFixture fixture = SquishFixtureOf(SixMessages());
  for (const std::size_t message : {4, 1, 5, 0, 3, 2}) {
    fixture.frames.push_back(SquishFixtureFrame::Message(message));
    if (message == 5) fixture.frames.push_back(SquishFixtureFrame::Free(300));
  }
  EXPECT_GT(ExpectWalksAgree<SquishBase>(SquishFilesOf(LayOutSquishArea(fixture))).peeked, 0);
}

// Cut at every byte of the last frame: inside its frame header, its message
// header, its control information and its text.
TEST_F(PeekedWalkTest, ASquishAreaCutShortAnywhereInItsLastMessageIsJudgedAsItsOpensJudgeIt) {
  for (const std::size_t messages : {5, 6}) {  // ending in a report, and in chat
    std::vector<Message> list = SixMessages();
    list.resize(messages);
    const SquishFixtureFiles whole = LayOutSquishArea(SquishFixtureOf(list));
    for (std::size_t cut = whole.messageOffsets.back(); cut < whole.sqd.size(); ++cut) {
      SCOPED_TRACE(::testing::Message() << messages << " messages, cut at " << cut);
      SquishFixtureFiles files = whole;
      files.sqd.resize(cut);
      ExpectWalksAgree<SquishBase>(SquishFilesOf(files), kOneWalker);
    }
  }
}

// The second message's frame and message headers fall across the edge of
// the window's first block at each of their bytes, the second message a
// report or chat.
TEST_F(PeekedWalkTest, ASquishHeaderAcrossTheWindowsEdgeIsJudgedAsItsOpenJudgesIt) {
  const auto layOut = [](const std::vector<Message>& messages, std::size_t padding) {
    std::vector<Message> padded = messages;
    padded[0].text += std::string(padding, 'p');
    return LayOutSquishArea(SquishFixtureOf(padded));
  };
  const std::vector<Message> six = SixMessages();
  for (const std::vector<Message>& messages : {six, std::vector<Message>(six.begin() + 2, six.end())}) {
    const std::size_t unpadded = layOut(messages, 0).messageOffsets[1];
    for (std::size_t before = 1; before <= kSquishFrameHeaderSize + kSquishMessageHeaderSize; ++before) {
      SCOPED_TRACE(::testing::Message() << messages[1].from << " message " << before << " bytes before the edge");
      const SquishFixtureFiles files = layOut(messages, kWindowEdge - before - unpadded);
      ASSERT_EQ(files.messageOffsets[1], kWindowEdge - before);
      const AgreedWalks agreed = ExpectWalksAgree<SquishBase>(SquishFilesOf(files), kOneWalker);
      EXPECT_GT(agreed.peeked, 0);
      EXPECT_EQ(agreed.reports, FastEchoNumbers(messages));
    }
  }
}

// JAM: the headers in the .jhr, the texts in the .jdt, the index in the .jdx.

JamTestArea JamAreaOf(const std::vector<Message>& messages) {
  JamTestArea area;
  for (const Message& m : messages) {
    area.messages.push_back(JamMessageOf(m.from, "SysOp", m.subject, "\x01MSGID: 2:5020/1 1a2b3c4d\r" + m.text));
  }
  return area;
}

std::vector<std::int32_t> FastEchoNumbers(const JamTestArea& area) {
  std::vector<Message> senders;
  for (const JamTestMessage& m : area.messages) senders.push_back({DataOf(m.subfields, kSenderName), "", ""});
  return FastEchoNumbers(senders);
}

AreaFiles JamFilesOf(const JamTestFiles& files) {
  return {{".jhr", files.jhr}, {".jdx", files.jdx}, {".jdt", files.jdt}};
}

using JamDamage = std::function<void(JamTestFiles&, std::size_t message)>;

// A field of the message's fixed header set to the value.
JamDamage HeaderField(std::size_t field, std::uint32_t value) {
  return [=](JamTestFiles& f, std::size_t message) { PokeLe32(f.jhr, f.headerAt[message] + field, value); };
}

TEST_F(PeekedWalkTest, ADamagedOrDeletedJamMessageIsJudgedAsItsOpenJudgesIt) {
  const std::vector<std::pair<const char*, JamDamage>> damages = {
      {"a header past the end of the file",
       [](JamTestFiles& f, std::size_t message) {
         PokeLe32(f.jdx, message * 8 + 4, static_cast<std::uint32_t>(f.jhr.size() + 10));
       }},
      {"a header cut by the end of the file",
       [](JamTestFiles& f, std::size_t message) {
         PokeLe32(f.jdx, message * 8 + 4, static_cast<std::uint32_t>(f.jhr.size() - 40));
       }},
      {"subfields past the end of the file", HeaderField(kHdrSubfieldLen, 100000)},
      {"subfields longer than any area of them", HeaderField(kHdrSubfieldLen, 13000)},
      {"subfields shorter than their first", HeaderField(kHdrSubfieldLen, 5)},
      {"a text past the end of its file", HeaderField(kHdrTxtOffset, 100000)},
      {"a text longer than any", HeaderField(kHdrTxtLen, 0x7FFFFFF0)},
      {"a deleted index record",
       [](JamTestFiles& f, std::size_t message) {
         PokeLe32(f.jdx, message * 8, kNone);
         PokeLe32(f.jdx, message * 8 + 4, kNone);
       }},
  };
  const JamTestFiles pristine = LayOutJamArea(JamAreaOf(SixMessages()));
  for (const auto& [what, damage] : damages) {
    for (const std::size_t message : {1, 3, 5}) {  // a report, chat, and the last message
      SCOPED_TRACE(::testing::Message() << what << ", message " << message + 1);
      JamTestFiles files = pristine;
      damage(files, message);
      EXPECT_GT(ExpectWalksAgree<JamBase>(JamFilesOf(files)).peeked, 0);
    }
  }
}

// Deleted as a tosser deletes, with ActiveMsgs counting the live ones and,
// as the /w32 build reads it, numbering them in range.
TEST_F(PeekedWalkTest, DeletedJamMessagesAreJudgedAsTheirOpensJudgeThem) {
  JamTestArea area = JamAreaOf(SixMessages());
  area.messages[1].deleted = true;
  area.messages[3].deleted = true;
  EXPECT_GT(ExpectWalksAgree<JamBase>(JamFilesOf(LayOutJamArea(area))).peeked, 0);
}

TEST_F(PeekedWalkTest, AJamAreaCutShortAnywhereInItsLastHeaderIsJudgedAsItsOpensJudgeIt) {
  for (const std::size_t messages : {5, 6}) {  // ending in a report, and in chat
    std::vector<Message> list = SixMessages();
    list.resize(messages);
    const JamTestFiles whole = LayOutJamArea(JamAreaOf(list));
    for (std::size_t cut = whole.headerAt.back(); cut < whole.jhr.size(); ++cut) {
      SCOPED_TRACE(::testing::Message() << messages << " messages, cut at " << cut);
      JamTestFiles files = whole;
      files.jhr.resize(cut);
      ExpectWalksAgree<JamBase>(JamFilesOf(files), kOneWalker);
    }
    JamTestFiles files = whole;
    files.jdt.pop_back();  // the last text cut by one byte
    ExpectWalksAgree<JamBase>(JamFilesOf(files), kOneWalker);
  }
}

// Chat put in behind the first message, with a kludge line long enough to
// move the next header to offset at.
JamTestArea JamAreaPadded(const std::vector<Message>& messages, std::size_t at) {
  constexpr std::size_t kMostPerPad = 8000;  // inside any area of subfields
  JamTestArea area = JamAreaOf(messages);
  const std::size_t pads = (at - LayOutJamArea(area).headerAt[1]) / kMostPerPad + 1;
  const JamTestMessage pad = JamMessageOf("Someone", "SysOp", "Padding", "\x01PAD: \rJust chat.\r");
  area.messages.insert(area.messages.begin() + 1, pads, pad);
  std::size_t missing = at - LayOutJamArea(area).headerAt[pads + 1];
  for (std::size_t i = 1; i <= pads; ++i) {
    const std::size_t room = std::min(missing, kMostPerPad);
    area.messages[i].subfields.back().data += std::string(room, 'p');
    missing -= room;
  }
  return area;
}

// The second message after the chat that pads the headers lies across the
// edge of the window's first block at each byte of its fixed header and its
// subfields, itself a report or chat.
TEST_F(PeekedWalkTest, AJamHeaderAcrossTheWindowsEdgeIsJudgedAsItsOpenJudgesIt) {
  const std::vector<Message> six = SixMessages();
  for (const std::vector<Message>& messages : {six, std::vector<Message>(six.begin() + 2, six.end())}) {
    const JamTestFiles unpadded = LayOutJamArea(JamAreaOf(messages));
    const std::size_t headerSize = unpadded.headerAt[2] - unpadded.headerAt[1];
    for (std::size_t before = 1; before <= headerSize; ++before) {
      SCOPED_TRACE(::testing::Message() << messages[1].from << " message " << before << " bytes before the edge");
      const JamTestArea area = JamAreaPadded(messages, kWindowEdge - before);
      const JamTestFiles files = LayOutJamArea(area);
      const std::size_t straddling = area.messages.size() - messages.size() + 1;
      ASSERT_EQ(files.headerAt[straddling], kWindowEdge - before);
      const AgreedWalks agreed = ExpectWalksAgree<JamBase>(JamFilesOf(files), kOneWalker);
      EXPECT_GT(agreed.peeked, 0);
      EXPECT_EQ(agreed.reports, FastEchoNumbers(area));
    }
  }
}

}  // namespace
}  // namespace quorvex::testing
