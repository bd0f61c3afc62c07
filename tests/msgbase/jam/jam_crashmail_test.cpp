// JAM areas that crashmail tosses into: we read what it stored, and after a
// mark it still reads the area and tosses behind our header.
//
// crashmaint's JAM packing is no proof on this platform: MAINT PACK rewrites
// even an area that crashmail has just tossed with changed subfield ids,
// checksums and dates, or stops at "Failed to read message". MAINT with a
// KEEPNUM above the count reads every header and changes nothing, so that is
// what it runs here.

#include <gtest/gtest.h>

#include "area_dump.h"
#include "msgbase/jam/jam_base.h"
#include "support/crashmail_system.h"

namespace quorvex::testing {
namespace {

CrashmailSystem MakeSystem() { return CrashmailSystem("2:5020/2", {{"REPORTS", "JAM", "reports", 1000}}); }

const std::vector<Posting>& Postings() {
  static const std::vector<Posting> postings = {
      {"FastEcho", "2:5020/1.7", "SysOp", "2:5020/2", "Area database update information", "REPORTS",
       "\x01MSGID: 2:5020/1.7 00000001\n\x01TZUTC: 0300\nCreated RU.ONE 2:5020/52\nCreated RU.TWO\n"},
      {"ALLFIX", "2:5020/1", "SysOp", "2:5020/2", "New file echo auto-added", "REPORTS",
       "\x01MSGID: 2:5020/1 00000002\nName    LINUXSRC\nComment \xE0\xE1\xE2 sources\nSystems:\n2:5020/52\n"},
      {"Ivan Petrov", "2:5020/52", "All", "2:5020/2", "A long line", "REPORTS",
       "\x01MSGID: 2:5020/52 00000003\n" + std::string(300, 'w') + "\n\nafter an empty line\n"},
  };
  return postings;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r";
  return text;
}

TEST(JamCrashmailInterop, ReadsEveryMessageAsCrashmailStoredIt) {
  QUORVEX_REQUIRE_PEER(crashwrite, "crashwrite");
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  CrashmailSystem system = MakeSystem();
  for (const Posting& posting : Postings()) system.Post(posting);
  system.Toss();
  const std::vector<TossedMessage> tossed = ReadJamArea(system.Area("reports"));
  ASSERT_EQ(tossed.size(), Postings().size());

  JamBase base(Profile::os2);
  ASSERT_TRUE(base.OpenArea(system.Area("reports")));
  std::size_t index = 0;
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage(), ++index) {
    ASSERT_LT(index, tossed.size());
    const Posting& posting = Postings()[index];
    ASSERT_TRUE(base.OpenMessage()) << index;
    EXPECT_EQ(base.GetFrom(), tossed[index].from);
    EXPECT_EQ(base.GetTo(), tossed[index].to);
    EXPECT_EQ(base.GetSubject(), posting.subject);
    FidoAddress origin, destination;
    base.GetAddresses(origin, destination);
    EXPECT_EQ(FormatAddress(origin), posting.fromAddress) << index;
    EXPECT_EQ(FormatAddressFull(destination), "0:0/0.0") << index;  // echomail has no DADDRESS
    const std::string kludges = index == 0 ? "\x01TZUTC: 0300\r" : "";
    EXPECT_EQ(TextOf(base), "\x01MSGID: " + tossed[index].msgId + "\r" + kludges + Joined(tossed[index].lines) +
                                "\x01PATH: 5020/2\r")
        << index;
    EXPECT_TRUE(base.CloseMessage());
  }
  EXPECT_EQ(index, tossed.size());
}

TEST(JamCrashmailInterop, AfterAMarkCrashmailStillReadsTheAreaAndTossesBehindIt) {
  QUORVEX_REQUIRE_PEER(crashwrite, "crashwrite");
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  QUORVEX_REQUIRE_PEER(crashmaint, "crashmaint");
  CrashmailSystem system = MakeSystem();
  for (const Posting& posting : Postings()) system.Post(posting);
  system.Toss();
  const std::string area = system.Area("reports");

  std::string expected;
  {
    JamBase base(Profile::os2);
    ASSERT_TRUE(base.OpenArea(area));
    expected = DescribeArea(base);
    base.SeekMessage(1);
    ASSERT_TRUE(base.OpenMessage());
    base.SetSubject(base.GetSubject() + " [processed]");
    ASSERT_TRUE(base.WriteMessage());
  }
  // An echomail message has no DADDRESS; the write stores the origin there.
  const std::string header = "subject: " + Postings()[0].subject + "\norigin: 2:5020/1.7\ndestination: 0:0/0.0";
  expected.replace(expected.find(header), header.size(),
                   "subject: " + Postings()[0].subject + " [processed]\norigin: 2:5020/1.7\ndestination: 2:5020/1.7");

  const std::string jhr = ReadFile(area + ".jhr");
  const ProcessResult maintained = system.Maintain({"MAINT"});
  EXPECT_NE(maintained.output.find("Processing REPORTS...\n 0 messages deleted by number, 3 messages left"),
            std::string::npos)
      << maintained.output;
  EXPECT_EQ(ReadFile(area + ".jhr"), jhr);

  system.Post({"FastEcho", "2:5020/1", "SysOp", "2:5020/2", "Another report", "REPORTS",
               "\x01MSGID: 2:5020/1 00000004\nCreated RU.THREE\n"});
  system.Toss();
  const std::vector<TossedMessage> tossed = ReadJamArea(area);
  ASSERT_EQ(tossed.size(), 4u);
  EXPECT_EQ(tossed[0].subject, Postings()[0].subject + " [processed]");
  EXPECT_EQ(tossed[3].subject, "Another report");

  JamBase base(Profile::os2);
  ASSERT_TRUE(base.OpenArea(area));
  const std::string dump = DescribeArea(base);
  EXPECT_EQ(dump.substr(0, expected.size()), expected);
  const std::string appended = "#4\nfrom: FastEcho\nto: SysOp\nsubject: Another report\norigin: 2:5020/1.0\n";
  EXPECT_EQ(dump.substr(expected.size(), appended.size()), appended);
}

}  // namespace
}  // namespace quorvex::testing
