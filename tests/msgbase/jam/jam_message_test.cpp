// The message level of the JAM base: subfields shown as header fields and
// kludge lines around the stored text, and turned back into subfields when
// the message is written.

#include <gtest/gtest.h>

#include "area_dump.h"
#include "jam_area_fixture.h"
#include "support/test_clock.h"

namespace quorvex::testing {
namespace {

using JamMessage = JamAreaTest;

// A report as a tosser of the husky kind stores it: names first, the origin
// after them, a message id of another address, every kind of kludge, and a
// subfield of an id no table of ours names.
JamTestMessage KludgedReport() {
  JamTestMessage m;
  // The address in kMsgId is 2:5020/1 while kOAddress says 2:5020/7. The opened text shows the
  // MSGID with the address of kOAddress and the serial 6a0f0001 of the stored id.
  m.subfields = {
      {kSenderName, "FastEcho"},
      {kReceiverName, "SysOp"},
      {kSubject, "Area database update information"},
      {kOAddress, "2:5020/7"},
      {kMsgId, "2:5020/1 6a0f0001"},
      {kReplyId, "2:5020/3 11111111"},
      {kPid, "GED+LNX 1.1.5"},
      {kTzUtc, "0300"},
      {kFtsKludge, "CHRS: CP866 2"},
      {kSeenBy2D, "5020/1 2 3"},
      {kTrace, "2:5020/1 @20261223.120000"},
      {kSeenBy2D, "5020/7"},
      {kFlags, "NPD"},
      {kPath2D, "5020/7"},
  };
  m.text = "Created RU.ONE 2:5020/52\rlast\r";
  return m;
}

// Via, SEEN-BY and PATH stand below the stored text, the other kludges above it, and kTzUtc gives
// no line at all. A literal is broken after \x01 where the next letter is a hex digit, as in CHRS
// and FLAGS, since C or F would otherwise be read as part of the escape.
const char kKludgedText[] =
    "\x01MSGID: 2:5020/7 6a0f0001\r\x01REPLY: 2:5020/3 11111111\r\x01PID: GED+LNX 1.1.5\r\x01" "CHRS: CP866 2\r"
    "\x01" "FLAGS: NPD\rCreated RU.ONE 2:5020/52\rlast\r\x01Via 2:5020/1 @20261223.120000\rSEEN-BY: 5020/1 2 3\r"
    "SEEN-BY: 5020/7\r\x01PATH: 5020/7\r";

TEST_F(JamMessage, OpensWithItsKludgeLinesAroundTheStoredText) {
  ASSERT_TRUE(OpenAlone(KludgedReport()));
  EXPECT_EQ(TextOf(*jam_), kKludgedText);
  EXPECT_EQ(jam_->GetTextPos(), 0);
  EXPECT_EQ(jam_->GetFrom(), "FastEcho");
  EXPECT_EQ(jam_->GetTo(), "SysOp");
  EXPECT_EQ(jam_->GetSubject(), "Area database update information");
  FidoAddress origin, destination;
  jam_->GetAddresses(origin, destination);
  EXPECT_EQ(FormatAddressFull(origin), "2:5020/7.0");
  EXPECT_EQ(FormatAddressFull(destination), "0:0/0.0");
}

TEST_F(JamMessage, WritingBackRebuildsTheSubfieldsInTheirOrderAndAppendsHeaderAndText) {
  JamTestArea area;
  area.messages = {PlainMessage("before"), KludgedReport()};
  Lay(area);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenNumber(2));
  ASSERT_TRUE(jam_->WriteMessage());

  const JamStoredMessage written = ReadJamThroughIndex(base_).at(1);
  EXPECT_EQ(written.hdrOffset, files_.jhr.size());
  EXPECT_EQ(written.userCrc, TestJamCrc("SysOp"));
  // This is not the stored order: each address follows its name, and the kludges come in the order
  // of the lines in the text. kTzUtc, which has no line there, is still kept and goes last.
  EXPECT_EQ(written.subfields, (std::vector<JamTestSubfield>{
                                   {kSenderName, "FastEcho"},
                                   {kOAddress, "2:5020/7.0"},
                                   {kReceiverName, "SysOp"},
                                   {kDAddress, "2:5020/7.0"},
                                   {kSubject, "Area database update information"},
                                   {kMsgId, "2:5020/7 6a0f0001"},
                                   {kReplyId, "2:5020/3 11111111"},
                                   {kPid, "GED+LNX 1.1.5"},
                                   {kFtsKludge, "CHRS: CP866 2"},
                                   {kFlags, "NPD"},
                                   {kTrace, "2:5020/1 @20261223.120000"},
                                   {kSeenBy2D, "5020/1 2 3"},
                                   {kSeenBy2D, "5020/7"},
                                   {kPath2D, "5020/7"},
                                   {kTzUtc, "0300"},
                               }));
  EXPECT_EQ(written.text, "Created RU.ONE 2:5020/52\rlast\r");
  // The checksums cover the ids as written, so the first is of the id with 2:5020/7, not of the
  // stored one with 2:5020/1.
  EXPECT_EQ(written.Field(kHdrMsgIdCrc), TestJamCrc("2:5020/7 6a0f0001"));
  EXPECT_EQ(written.Field(kHdrReplyCrc), TestJamCrc("2:5020/3 11111111"));
  EXPECT_EQ(written.Field(kHdrTxtOffset), files_.jdt.size());
  // The file grows by exactly one header, the fixed bytes and the subfields. The old header stays
  // in place, and only the index stops pointing at it.
  EXPECT_EQ(File(".jhr").size(), files_.jhr.size() + kFixedHeaderSize + written.Field(kHdrSubfieldLen));
  EXPECT_EQ(File(".jhr").substr(0, files_.jhr.size()), files_.jhr);  // ModCounter waits for CloseArea
  EXPECT_EQ(File(".jdt"), files_.jdt + written.text);

  jam_->CloseArea();
  EXPECT_EQ(GetLe32(File(".jhr"), kBaseModCounter), 1u);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenNumber(2));
  // The subfields now stand in another order than in the report, yet must give the same text.
  EXPECT_EQ(TextOf(*jam_), kKludgedText);
}

// A new serial would make every opening read another text.
TEST_F(JamMessage, AMessageWithoutAMessageIdGetsNone) {
  JamTestArea area;
  area.messages = {JamMessageOf("Robot", "SysOp", "no id", "hello\r", "2:5020/1")};
  Lay(area);
  ASSERT_TRUE(Open());
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(OpenNumber(1));
    EXPECT_EQ(TextOf(*jam_), "hello\r");
    EXPECT_EQ(FormatAddressFull(jam_->GetOrigAddress()), "2:5020/1.0");
  }
  ASSERT_TRUE(jam_->WriteMessage());
  const JamStoredMessage written = ReadJamThroughIndex(base_).at(0);
  EXPECT_EQ(written.Subfield(kMsgId), "");
  EXPECT_EQ(written.Field(kHdrMsgIdCrc), kNone);
}

// crashmail's index records carry checksums of its own: a mark points the
// record at the new header and keeps the rest of it as it was.
TEST_F(JamMessage, AMarkKeepsTheIndexRecordsChecksumAsStored) {
  JamTestArea area;
  area.messages = {PlainMessage("report")};
  files_ = LayOutJamArea(area);
  // The area is laid out by hand so that its index can be altered before it is written. None of
  // the four bytes is zero, so the whole literal is taken.
  files_.jdx.replace(0, 4, "\x12\x34\x56\x78");
  WriteJamFiles(base_, files_);
  ASSERT_TRUE(Open() && OpenNumber(1));
  jam_->SetSubject("report [processed]");
  ASSERT_TRUE(jam_->WriteSubject());
  EXPECT_EQ(File(".jdx").substr(0, 4), "\x12\x34\x56\x78");
  // The other half of the record does change: it holds the offset of the header appended at the
  // old end of .jhr.
  EXPECT_EQ(GetLe32(File(".jdx"), 4), files_.jhr.size());
}

// The addresses start from OADDRESS and DADDRESS, as a *.MSG message's start
// from its header, and the kludge lines lie over them; a write keeps a
// netmail's DADDRESS, and gives an echomail without one its origin.
TEST_F(JamMessage, TheAddressesStartFromTheirSubfieldsWithTheKludgesOverThem) {
  // In the echomail case the destination reads as 0:0/0.0, and the origin 2:5020/1.0 is filled in
  // only when the message is written. In the last case FMPT 7 turns 2:5020/1 into 2:5020/1.7 and
  // leaves the destination alone.
  struct Case {
    const char* what;
    std::vector<JamTestSubfield> addresses;
    const char* origin;
    const char* destination;
    const char* written;  // the DADDRESS of the message written back
  } cases[] = {
      {"a netmail", {{kOAddress, "2:5020/1"}, {kDAddress, "2:5020/2"}}, "2:5020/1.0", "2:5020/2.0", "2:5020/2.0"},
      {"an echomail", {{kOAddress, "2:5020/1"}}, "2:5020/1.0", "0:0/0.0", "2:5020/1.0"},
      {"a point kludge over them", {{kOAddress, "2:5020/1"}, {kDAddress, "2:5020/2"}, {kFtsKludge, "FMPT 7"}},
       "2:5020/1.7", "2:5020/2.0", "2:5020/2.0"},
  };
  for (const Case& c : cases) {
    JamTestMessage message;
    message.subfields = {{kSenderName, "Robot"}, {kReceiverName, "SysOp"}, {kSubject, c.what}};
    message.subfields.insert(message.subfields.end(), c.addresses.begin(), c.addresses.end());
    message.text = "Hello\r";
    ASSERT_TRUE(OpenAlone(message)) << c.what;
    FidoAddress origin, destination;
    jam_->GetAddresses(origin, destination);
    EXPECT_EQ(FormatAddressFull(origin), c.origin) << c.what;
    EXPECT_EQ(FormatAddressFull(destination), c.destination) << c.what;
    ASSERT_TRUE(jam_->WriteMessage()) << c.what;
    EXPECT_EQ(ReadJamThroughIndex(base_).at(0).Subfield(kDAddress), c.written) << c.what;
  }
}

TEST_F(JamMessage, AddressKludgesAreNotStoredAndTheAddressesKeepTheirSubfields) {
  JamTestMessage netmail;
  // INTL names the destination first and the origin second, and FMPT the point of the origin. Here
  // they repeat what kOAddress and kDAddress already hold, so nothing is lost when neither is
  // stored.
  netmail.subfields = {{kSenderName, "Point"},          {kOAddress, "2:5020/1.3"},
                       {kReceiverName, "SysOp"},        {kDAddress, "2:5020/2"},
                       {kSubject, "Netmail"},           {kMsgId, "2:5020/1.3 00000005"},
                       {kFtsKludge, "INTL 2:5020/2 2:5020/1"}, {kFtsKludge, "FMPT 3"}};
  netmail.text = "Hello\r";
  ASSERT_TRUE(OpenAlone(netmail));
  EXPECT_EQ(TextOf(*jam_), "\x01MSGID: 2:5020/1.3 00000005\r\x01INTL 2:5020/2 2:5020/1\r\x01" "FMPT 3\rHello\r");
  // Both lines go behind the body, yet neither stays in the text. TOPT is an address kludge and is
  // dropped; TZUTC becomes a kFtsKludge subfield without its \x01 and stands above the body at the
  // next opening.
  jam_->SetTextPos(jam_->GetTextSize());
  jam_->WriteLine("\x01TOPT 0");
  jam_->WriteLine("\x01TZUTC: 0300");
  ASSERT_TRUE(jam_->WriteMessage());

  const JamStoredMessage written = ReadJamThroughIndex(base_).at(0);
  EXPECT_EQ(written.subfields, (std::vector<JamTestSubfield>{{kSenderName, "Point"},
                                                             {kOAddress, "2:5020/1.3"},
                                                             {kReceiverName, "SysOp"},
                                                             {kDAddress, "2:5020/2.0"},
                                                             {kSubject, "Netmail"},
                                                             {kMsgId, "2:5020/1.3 00000005"},
                                                             {kFtsKludge, "TZUTC: 0300"}}));
  EXPECT_EQ(written.text, "Hello\r");
  ASSERT_TRUE(OpenNumber(1));
  EXPECT_EQ(TextOf(*jam_), "\x01MSGID: 2:5020/1.3 00000005\r\x01TZUTC: 0300\rHello\r");
  FidoAddress origin, destination;
  jam_->GetAddresses(origin, destination);
  EXPECT_EQ(FormatAddressFull(origin), "2:5020/1.3");
  EXPECT_EQ(FormatAddressFull(destination), "2:5020/2.0");
}

TEST_F(JamMessage, AFileAttachTakesItsSubjectFromTheEnclosedFile) {
  // Both subfields are stored either way, so only the bit 0x00002000 of the attribute decides
  // which one the subject comes from.
  for (const std::uint32_t attribute : {0x00000000u, 0x00002000u}) {
    JamTestMessage m;
    m.subfields = {{kSubject, "the subject"}, {kEnclosedFile, "/files/linux.zip"}};
    m.attribute = attribute;
    ASSERT_TRUE(OpenAlone(m));
    EXPECT_EQ(jam_->GetSubject(), attribute ? "/files/linux.zip" : "the subject") << attribute;
  }
}

// A message that could not be read whole, or that its subfields cannot
// hold, is not written: writing it would lose what was cut. A mark writes
// the subject alone and keeps every other subfield as stored, so only a
// subfield area beyond its limit refuses it.
TEST_F(JamMessage, WhatALimitWouldCutIsNeverWritten) {
  // With the 7 characters of "\x01PATH: " in front, these make a line of 300, and the 293 alone
  // are more than the 255 a subfield holds.
  const std::string longPath(293, '5');
  struct Case {
    const char* what;
    JamTestMessage message;
    bool written, marked;
  };
  JamTestMessage longSubject = PlainMessage(std::string(300, 's'));
  JamTestMessage cutPath = PlainMessage("cut path");
  // The 250 bytes fit a subfield, but the line puts 7 characters in front: 257, cut to 255 on
  // reading. Writing that back would lose 2 characters of the path.
  cutPath.subfields.push_back({kPath2D, std::string(250, '1')});
  JamTestMessage manyKludges = PlainMessage("many kludges");
  // 50 kludges of 250 bytes are 12500 bytes, over the limit of 12288, while each line of 251
  // characters is short enough, so only the total can refuse the write.
  for (int i = 0; i < 50; ++i) manyKludges.subfields.push_back({kFtsKludge, std::string(250, 'k')});
  JamTestMessage largeArea = PlainMessage("large area");
  largeArea.subfields.push_back({3000, std::string(13000, 'u')});
  JamTestMessage longKludge = PlainMessage("long kludge");  // as the husky library stores one
  longKludge.subfields.push_back({kFtsKludge, std::string(300, 'k')});
  const Case cases[] = {
      {"a kludge line longer than a subfield holds", PlainMessage("kludge in the text", "\x01PATH: " + longPath + "\r"),
       false, true},
      {"a subfield longer than 255 bytes", longSubject, false, true},
      {"a kludge line cut to 255 characters", cutPath, false, true},
      {"a kludge of 300 bytes", longKludge, false, true},
      {"subfields beyond 12288 bytes", manyKludges, false, false},
      {"a subfield area read to its limit", largeArea, false, false},
      {"body lines of any length",
       PlainMessage("long lines", std::string(300, 'b') + "\r" + std::string(20000, 'c') + "\r"), true, true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenAlone(c.message)) << c.what;
    // Index 4 is the subject. Reading shows no more than 255 characters of it, which is why the
    // full write of a subject of 300 is refused.
    EXPECT_EQ(jam_->GetSubject(), c.message.subfields[4].data.substr(0, 255)) << c.what;
    EXPECT_EQ(jam_->WriteMessage(), c.written) << c.what;
    // The limit of 255 is not for the body: its lines of 300 and 20000 characters come back whole,
    // and there is no refusal left to check.
    if (c.written) {
      EXPECT_EQ(ReadJamThroughIndex(base_).at(0).text, c.message.text) << c.what;
      continue;
    }
    EXPECT_EQ(jam_->ErrorCode(), kJamCannotWrite) << c.what;
    // A refused write leaves all three files as they were, with no stray header or text, and the
    // mark below is then tried on the same open message.
    EXPECT_EQ(File(".jhr"), files_.jhr) << c.what;
    EXPECT_EQ(File(".jdx"), files_.jdx) << c.what;
    EXPECT_EQ(File(".jdt"), files_.jdt) << c.what;
    jam_->SetSubject("marked");
    EXPECT_EQ(jam_->WriteSubject(), c.marked) << c.what;
    if (!c.marked) continue;
    const JamStoredMessage stored = ReadJamThroughIndex(base_).at(0);
    std::vector<JamTestSubfield> subfields = c.message.subfields;
    // Expected is the stored list with the subject alone exchanged. The path keeps its 250 bytes
    // although the opened text showed 248 of them, and the kludge of 300 bytes is not shortened.
    subfields[4].data = "marked";
    EXPECT_EQ(stored.subfields, subfields) << c.what;
    EXPECT_EQ(stored.text, c.message.text) << c.what;
    // A mark adds no text: the new header points at the text already in .jdt.
    EXPECT_EQ(File(".jdt"), files_.jdt) << c.what;
  }
}

TEST_F(JamMessage, AKludgeLineIsCutTo255CharactersOnReading) {
  JamTestMessage m = PlainMessage("cut path");
  m.subfields.push_back({kPath2D, std::string(300, '1')});
  ASSERT_TRUE(OpenAlone(m));
  // 255 characters less the 7 of "\x01PATH: " leave 248 of the 300.
  EXPECT_EQ(TextOf(*jam_), "\x01MSGID: 2:5020/1 00000001\rbody\r\x01PATH: " + std::string(248, '1') + "\r");
}

// Otherwise the first SEEN-BY line would become part of the last text line.
TEST_F(JamMessage, TheLinesBehindTheTextStartALineOfTheirOwn) {
  // A text that ends in \r or \r\n gets nothing more. Any other ending gets a \r, and an LF alone
  // is no line end here, so it becomes \n\r.
  const std::pair<std::string, std::string> cases[] = {
      {"ended\r", "ended\rSEEN-BY: 5020/1\r"},
      {"ended\r\n", "ended\r\nSEEN-BY: 5020/1\r"},
      {"not ended", "not ended\rSEEN-BY: 5020/1\r"},
      {"an LF alone\n", "an LF alone\n\rSEEN-BY: 5020/1\r"},
  };
  for (const auto& [stored, shown] : cases) {
    JamTestMessage m;
    m.subfields = {{kSeenBy2D, "5020/1"}};
    m.text = stored;
    ASSERT_TRUE(OpenAlone(m));
    EXPECT_EQ(TextOf(*jam_), shown);
  }
}

TEST_F(JamMessage, CreateMessageAddsTheNextNumberOnceItIsWritten) {
  const TestClock clock({2026, 12, 23, 12, 0, 0, 0});
  JamTestArea area;
  area.messages = {PlainMessage("one"), PlainMessage("two")};
  Lay(area);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(jam_->CreateMessage());
  // The new message takes the number after the last, 3 after two, but until WriteMessage no
  // message exists under it.
  EXPECT_EQ(jam_->CurrentNumber(), 3);
  EXPECT_FALSE(jam_->MessageExists(3));
  jam_->SetFrom("Area Robot");
  jam_->SetTo("All");
  jam_->SetSubject("new");
  jam_->WriteLine("\x01MSGID: 2:5020/9 12345678");
  jam_->WriteLine("Hello");
  ASSERT_TRUE(jam_->WriteMessage());
  EXPECT_TRUE(jam_->MessageExists(3));
  EXPECT_EQ(jam_->MessageCount(), 3);
  ASSERT_TRUE(jam_->WriteMessage());  // again: the same number, a new header
  jam_->CloseArea();

  const std::vector<JamStoredMessage> stored = ReadJamThroughIndex(base_);
  // The second write redirects the record of number 3 and adds no fourth.
  ASSERT_EQ(stored.size(), 3u);
  const JamStoredMessage& created = stored[2];
  // The length is given because the literal holds zero bytes; without it the string would end
  // after "JAM".
  EXPECT_EQ(created.fixed.substr(0, 8), std::string("JAM\0\1\0\0\0", 8));  // Revision 1
  EXPECT_EQ(created.Field(kHdrMessageNumber), 3u);
  // Noon of 23 December 2026, as set on the clock, in seconds since 1970 with no shift for a time
  // zone.
  EXPECT_EQ(created.Field(kHdrDateWritten), 1798027200u);
  EXPECT_EQ(created.Field(kHdrPasswordCrc), kNone);
  // No address was set: the origin is read from the MSGID line, 2:5020/9, and serves as the
  // destination too. The line itself leaves the text, so only Hello remains there.
  EXPECT_EQ(created.subfields, (std::vector<JamTestSubfield>{{kSenderName, "Area Robot"},
                                                             {kOAddress, "2:5020/9.0"},
                                                             {kReceiverName, "All"},
                                                             {kDAddress, "2:5020/9.0"},
                                                             {kSubject, "new"},
                                                             {kMsgId, "2:5020/9 12345678"}}));
  EXPECT_EQ(created.text, "Hello\r");
  EXPECT_EQ(GetLe32(File(".jhr"), kBaseActiveMsgs), 3u);
  // Two writes leave 2 here, where the single write of the earlier test left 1: rewriting the same
  // message counts again, while kBaseActiveMsgs counts it once.
  EXPECT_EQ(GetLe32(File(".jhr"), kBaseModCounter), 2u);
}

TEST_F(JamMessage, TheFirstMessageOfANewAreaIsNumberOne) {
  JamBase base(Profile::os2);
  ASSERT_TRUE(base.CreateArea(base_));
  // With no last number to count from, numbering starts at 1, and the message must be found and
  // opened under that number without closing the area first.
  ASSERT_TRUE(base.CreateMessage());
  EXPECT_EQ(base.CurrentNumber(), 1);
  base.WriteLine("Hello");
  ASSERT_TRUE(base.WriteMessage());
  base.SeekMessage(1);
  EXPECT_EQ(base.CurrentNumber(), 1);
  ASSERT_TRUE(base.OpenMessage());
  EXPECT_EQ(TextOf(base), "Hello\r");
}

}  // namespace
}  // namespace quorvex::testing
