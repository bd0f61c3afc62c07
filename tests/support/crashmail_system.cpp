/*
 * Sets up a throwaway crashmail installation, drives the real crashwrite, crashmail and crashmaint
 * programs in it, and reads the stored message bases back from their raw bytes. The constructor
 * writes the preferences file that tossing and maintenance are given; Post then fills the inbound,
 * Toss empties it into the areas, and Maintain works on what was stored. The three readers do not
 * depend on a CrashmailSystem: each takes a path and returns TossedMessage values, so areas of
 * different formats can be compared field by field. Damaged input is reported as a test failure,
 * not thrown.
 */
#include "support/crashmail_system.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "layouts/jam_area.h"
#include "layouts/squish_area.h"
#include "support/fixtures.h"

namespace quorvex::testing {

namespace {

// Nothing inside is escaped, so a path or tag passed here must not hold a quote of its own.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A line of a stored message: a visible line, the value of its MSGID or PID
// kludge, or another kludge as "NAME: value".
void TakeLine(const std::string& line, TossedMessage& m) {
  // The two named kludges are tested before the general ^A case, which would otherwise take them
  // too. The prefix is ^A, five letters, a colon and a space, 1 + 5 + 2 = 8 characters, so the
  // value starts at 8.
  if (line.rfind("\x01MSGID: ", 0) == 0) {
    m.msgId = line.substr(8);
  } else if (line.rfind("\x01PID: ", 0) == 0) {
    m.pid = line.substr(6);
  } else if (line.rfind('\x01', 0) == 0) {
    m.kludges.push_back(line.substr(1));
  } else {
    m.lines.push_back(line);
  }
}

}  // namespace

// The address must come without a point, because ".1" is appended to it for the point's NODE and
// EXPORT entries: 2:5020/2 gives 2:5020/2.1.
CrashmailSystem::CrashmailSystem(std::string aka, std::vector<CrashmailArea> echoAreas) : aka_(std::move(aka)) {
  for (const char* sub : {"in", "out", "tmp", "net", "bad"}) std::filesystem::create_directory(dir_ / sub);
  const std::string d = dir_.path();
  std::string prefs = "SYSOP \"Test Sysop\"\nLOGFILE " + Quoted(d + "/crashmail.log") + "\nLOGLEVEL 3\n" +
                      "DUPEFILE " + Quoted(d + "/dupes") + " 200\nDUPEMODE BAD\nDEFAULTZONE 2\n" +
                      "INBOUND " + Quoted(d + "/in") + "\nOUTBOUND " + Quoted(d + "/out") + "\n" +
                      "TEMPDIR " + Quoted(d + "/tmp") + "\nCREATEPKTDIR " + Quoted(d + "/tmp") + "\n" +
                      "PACKETDIR " + Quoted(d + "/out") + "\nSTATSFILE " + Quoted(d + "/stats") + "\n" +
                      "AKA " + aka_ + "\nNODE 2:5020/1 \"\" \"\"\nNODE " + aka_ + ".1 \"\" \"\"\n" +
                      "NETMAIL \"NETMAIL\" " + aka_ + " MSG " + Quoted(d + "/net") + "\n" +
                      "AREA \"BAD\" " + aka_ + " MSG " + Quoted(d + "/bad") + "\n";
  for (const CrashmailArea& area : echoAreas) {
    // Only a MSG area is a directory. For JAM the folder is the base name of several files, so a
    // parent directory named in it is not made here.
    if (area.format == "MSG") std::filesystem::create_directories(dir_ / area.folder);
    prefs += "AREA " + Quoted(area.tag) + " " + aka_ + " " + area.format + " " + Quoted(dir_ / area.folder) +
             "\nEXPORT 2:5020/1 " + aka_ + ".1\n";
    // KEEPNUM and EXPORT name no area themselves; they must follow the AREA line they belong to,
    // before the next one begins.
    if (area.keepNum > 0) prefs += "KEEPNUM " + std::to_string(area.keepNum) + "\n";
  }
  WriteFile(Prefs(), prefs);
}

// The text travels through text.txt, which each call overwrites. The packet's sender is fixed at
// 2:5020/1, the linked node, whatever posting.fromAddress says; that address goes only into the
// message.
void CrashmailSystem::Post(const Posting& posting) {
  const std::string textFile = dir_ / "text.txt";
  WriteFile(textFile, posting.text);
  std::vector<std::string> args = {"DIR",        Inbound(),          "FROMNAME",    posting.from, "FROMADDR",
                                   posting.fromAddress, "TONAME", posting.to,  "TOADDR",     posting.toAddress,
                                   "SUBJECT",    posting.subject,    "TEXT",        textFile,     "PKTFROMADDR",
                                   "2:5020/1",   "PKTTOADDR",        aka_,          "NOMSGID"};
  if (!posting.area.empty()) {
    args.push_back("AREA");
    args.push_back(posting.area);
  }
  const ProcessResult r = RunProcess(PeerProgram("crashwrite"), args, dir_.path());
  // ASSERT_EQ leaves only this function, so the calling test runs on after a failure unless it
  // checks for one.
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
}

ProcessResult CrashmailSystem::TossAsItComes() {
  return RunProcess(PeerProgram("crashmail"), {"SETTINGS", Prefs(), "TOSSDIR", Inbound()}, dir_.path());
}

void CrashmailSystem::Toss() {
  const ProcessResult r = TossAsItComes();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // crashmail exits 0 even when it refuses a packet: it renames it to .bad.
  EXPECT_EQ(ListDirectory(Inbound()), std::vector<std::string>{}) << r.output;
  // The whole BAD area is checked, not just this run's additions: a message left there by an
  // earlier TossAsItComes fails this call as well.
  EXPECT_EQ(ListDirectory(dir_ / "bad"), std::vector<std::string>{}) << r.output;
}

ProcessResult CrashmailSystem::Maintain(const std::vector<std::string>& tasks) {
  std::vector<std::string> args = {"SETTINGS", Prefs()};
  args.insert(args.end(), tasks.begin(), tasks.end());
  const ProcessResult r = RunProcess(PeerProgram("crashmaint"), args, dir_.path());
  // A fatal assertion cannot be used in a function that returns a value, so a failure is recorded
  // and the result still handed back.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return r;
}

std::vector<TossedMessage> ReadJamArea(const std::string& base) {
  const std::string jhr = ReadFile(base + ".jhr");
  const std::string jdx = ReadFile(base + ".jdx");
  const std::string jdt = ReadFile(base + ".jdt");
  std::vector<TossedMessage> messages;
  // An incomplete record at the end is ignored: an index of 20 bytes yields the records at 0 and
  // 8.
  for (std::size_t record = 0; record + 8 <= jdx.size(); record += 8) {
    const std::size_t at = GetLe32(jdx, record + 4);
    if (at == 0xFFFFFFFF) continue;
    if (at + 76 > jhr.size()) {
      ADD_FAILURE() << "message header at " << at << " beyond the .jhr";
      continue;
    }
    // The length is given because the signature ends in a zero byte, which would otherwise end the
    // literal early. A mismatch is recorded and the message still read.
    EXPECT_EQ(jhr.substr(at, 4), std::string("JAM\0", 4)) << "message header at " << at;
    // The subfields follow the fixed header: with the header at 1024 and 100 bytes of subfields
    // they run from 1100 to 1200. The end is cut to the file size.
    const std::size_t subfieldsEnd = std::min<std::size_t>(jhr.size(), at + 76 + GetLe32(jhr, at + 8));
    TossedMessage m;
    for (std::size_t sub = at + 76; sub + 8 <= subfieldsEnd;) {
      const std::uint32_t length = GetLe32(jhr, sub + 4);
      const std::string data = jhr.substr(sub + 8, length);
      switch (GetLe16(jhr, sub)) {
        case kOAddress: m.origin = data; break;
        case kFtsKludge: m.kludges.push_back(data); break;
        case kSenderName: m.from = data; break;
        case kReceiverName: m.to = data; break;
        case kMsgId: m.msgId = data; break;
        case kSubject: m.subject = data; break;
        case kPid: m.pid = data; break;
        default: break;
      }
      // A subfield is an 8-byte head and its data, without padding: 5 bytes of data move on by 13.
      sub += 8 + length;
    }
    // The start is clamped because substr throws when it begins beyond the end; a length that is
    // too long is simply cut.
    m.lines = SplitAtCr(std::string_view(jdt).substr(std::min<std::size_t>(GetLe32(jhr, at + 60), jdt.size()),
                                                     GetLe32(jhr, at + 64)));
    messages.push_back(m);
  }
  return messages;
}

std::vector<TossedMessage> ReadMsgArea(const std::string& directory) {
  std::vector<int> numbers;
  for (const std::string& name : ListDirectory(directory)) {
    // The size test keeps the subtraction from wrapping on short names. The file is later reopened
    // by its number, so names must be plain decimals without leading zeros.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".msg") numbers.push_back(std::atoi(name.c_str()));
  }
  // Sorted as numbers, since by name "10.msg" would come before "2.msg".
  std::sort(numbers.begin(), numbers.end());
  std::vector<TossedMessage> messages;
  for (int number : numbers) {
    const std::string file = ReadFile(directory + "/" + std::to_string(number) + ".msg");
    TossedMessage m;
    m.from = ZField(file, 0, 36);
    m.to = ZField(file, 36, 36);
    m.subject = ZField(file, 72, 72);
    for (const std::string& line : SplitAtCr(ZField(file, 190, file.size()))) TakeLine(line, m);
    messages.push_back(m);
  }
  return messages;
}

std::vector<TossedMessage> ReadSquishArea(const std::string& base) {
  const std::string sqd = ReadFile(base + ".sqd");
  const std::string sqi = ReadFile(base + ".sqi");
  std::vector<TossedMessage> messages;
  for (std::size_t index = 0; index < GetLe32(sqd, kSqNumMsg); ++index) {
    const std::size_t frame = GetLe32(sqi, index * kIndexRecord + kIndexOfs);
    if (frame + kMsgControl > sqd.size()) {
      ADD_FAILURE() << "frame at " << frame << " beyond the .sqd";
      continue;
    }
    EXPECT_EQ(GetLe32(sqd, frame + kFrameId), kFrameSignature) << "frame at " << frame;
    const std::size_t controlLength = GetLe32(sqd, frame + kFrameClen);
    const std::size_t headerLength = kMsgControl - kMsgAttr;  // behind the frame header
    // The stored length covers header, control information and text together: 300 with a 238-byte
    // header and 40 bytes of control leaves 22 of text. The values are unsigned, so the total must
    // not be less than the two parts.
    const std::size_t textLength = GetLe32(sqd, frame + kFrameMsgLength) - headerLength - controlLength;
    TossedMessage m;
    m.from = ZField(sqd, frame + kMsgFrom, 36);
    m.to = ZField(sqd, frame + kMsgTo, 36);
    m.subject = ZField(sqd, frame + kMsgSubj, kMsgSubjSize);
    // The control information is a run of kludges, each behind its ^A.
    const std::string control = ZField(sqd, frame + kMsgControl, controlLength);
    for (std::size_t at = control.find('\x01'); at != std::string::npos;) {
      const std::size_t next = control.find('\x01', at + 1);
      // Each piece keeps its ^A, which TakeLine needs to recognise it. For the last one next is
      // npos, and the huge difference makes substr take the rest.
      TakeLine(control.substr(at, next - at), m);
      at = next;
    }
    for (const std::string& line : SplitAtCr(ZField(sqd, frame + kMsgControl + controlLength, textLength))) {
      TakeLine(line, m);
    }
    messages.push_back(m);
  }
  return messages;
}

}  // namespace quorvex::testing
