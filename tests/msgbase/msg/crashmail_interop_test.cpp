// *.MSG areas written by crashmail: we read what it wrote, and what we
// write back it still reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "area_dump.h"
#include "fido/address.h"
#include "msg_test_support.h"
#include "msgbase/msg/fido_msg_base.h"
#include "support/crashmail_system.h"

namespace quorvex::testing {
namespace {

// The reports area keeps two messages on maintenance.
CrashmailSystem MakeSystem() { return CrashmailSystem("2:5020/2", {{"REPORTS", "MSG", "reports", 2}}); }

// The order of the postings matters: the reading test pairs them with the messages by index, and
// the rewrite test expects the first to be dropped by maintenance. Between them they bring bytes
// above 0x7F, a line of 300 characters, an empty line, and a name and a subject too long for their
// header fields.
const std::vector<Posting>& EchoPostings() {
  static const std::vector<Posting> postings = {
      {"Allfix Robot", "2:5020/1", "All", "2:5020/2", "New file echo auto-added", "REPORTS",
       "\x01MSGID: 2:5020/1 00000001\nArea : NEWECHO\nDesc : \xE0\xE1\xE2 test\n"},
      {"FastEcho", "2:5020/1.7", "Sysop", "2:5020/2", "Area database update information", "REPORTS",
       "\x01MSGID: 2:5020/1.7 00000002\n" + std::string(300, 'w') + "\nlast line\n"},
      {"Somebody with a rather long name, cut", "2:5020/1", "All", "2:5020/2",
       "A subject that is longer than crashwrite keeps: seventy-one bytes and then some", "REPORTS",
       "\x01MSGID: 2:5020/1 00000003\n\nafter an empty line\n"},
  };
  return postings;
}

// The *.MSG attribute bits of the generic attributes, as the format defines them.
constexpr std::pair<MessageAttribute, std::uint16_t> kMsgAttributeBits[] = {
    {MessageAttribute::Private, 0x0001},  {MessageAttribute::Crash, 0x0002},
    {MessageAttribute::Received, 0x0004}, {MessageAttribute::Sent, 0x0008},
    {MessageAttribute::Local, 0x0100},    {MessageAttribute::KillSent, 0x0080},
    {MessageAttribute::FileRequest, 0x0800},
};

// Checks our reading of the open message against the raw file.
void ExpectReadAsWritten(FidoMsgBase& base, const std::string& file, const std::string& name) {
  // The raw fields are the measure here, not the posting: from and to take 36 bytes each at
  // offsets 0 and 36, the subject 72 bytes at offset 72.
  EXPECT_EQ(base.GetFrom(), ZField(file, 0, 36)) << name;
  EXPECT_EQ(base.GetTo(), ZField(file, 36, 36)) << name;
  EXPECT_EQ(base.GetSubject(), ZField(file, 72, 72)) << name;
  ASSERT_EQ(file.back(), '\0') << name;
  // The text starts behind the 190 header bytes and ends before the NUL checked above, hence size
  // - 191: a file of 200 bytes holds 9 bytes of text.
  EXPECT_EQ(TextOf(base), file.substr(190, file.size() - 191)) << name;
  unsigned day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char month[4] = {};
  // A blank in the format matches a run of blanks of whatever length, and %3s fills month with
  // three letters and a NUL. With fewer than six values the comparison below would run on zeros,
  // so the helper returns here; the calling test goes on.
  ASSERT_EQ(std::sscanf(ZField(file, 144, 20).c_str(), "%2u %3s %2u  %2u:%2u:%2u", &day, month, &year, &hour,
                        &minute, &second),
            6)
      << name;
  TimeStamp date;
  base.GetDateWritten(date);
  EXPECT_EQ(date.day, day);
  // The field has two digits for the year, so 26 in the file must be read as 2026.
  EXPECT_EQ(date.year, 2000 + year);
  // One sum compares the whole time of day: 01:02:03 is 3723 on both sides.
  EXPECT_EQ(date.hour * 3600 + date.minute * 60 + date.second, hour * 3600 + minute * 60 + second) << name;
  for (const auto& [attribute, bit] : kMsgAttributeBits) {
    EXPECT_EQ(base.TestAttribute(attribute), (GetLe16(file, kMsgAttributeOffset) & bit) != 0) << name << " " << bit;
  }
}

// Splits the text independently of ReadLine, as the expected value for it. A line is cut to 255
// characters and its rest up to the CR is skipped, so the 300 w's give one line of 255. "a\r\rb\r"
// gives "a", "" and "b": a CR at the end adds no empty line, and a last line without a CR still
// counts.
std::vector<std::string> CrLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\r', start), text.size());
    lines.emplace_back(text.substr(start, std::min<std::size_t>(end - start, 255)));
    start = end + 1;
  }
  return lines;
}

TEST(CrashmailInterop, ReadsEveryMessageAsCrashmailWroteIt) {
  QUORVEX_REQUIRE_PEER(crashwrite, "crashwrite");
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  CrashmailSystem system = MakeSystem();
  for (const Posting& posting : EchoPostings()) system.Post(posting);
  // crashmail puts FMPT before INTL, which resets the point: the MSGID behind them restores it.
  system.Post({"Point Sender", "2:5020/1.3", "Sysop", "2:5020/2", "Netmail to the sysop", "",
               "\x01MSGID: 2:5020/1.3 00000005\nHello\nsysop\n"});
  system.Toss();

  FidoMsgBase echo(Profile::os2);
  ASSERT_TRUE(echo.OpenArea(system.Area("reports")));
  EXPECT_EQ(echo.MessageCount(), 3);
  std::size_t index = 0;
  for (echo.SeekMessage(1); echo.HasCurrent(); echo.NextMessage(), ++index) {
    // Stops before a surplus message would index past the postings; the check behind the loop
    // catches the opposite case, a walk that ends too early.
    ASSERT_LT(index, EchoPostings().size());
    const Posting& posting = EchoPostings()[index];
    const std::string name = std::to_string(echo.CurrentNumber()) + ".msg";
    const std::string file = ReadFile(system.Area("reports") + "/" + name);
    ASSERT_TRUE(echo.OpenMessage()) << name;
    ExpectReadAsWritten(echo, file, name);
    // One byte of the field belongs to the NUL, so 35 characters of the name and 71 of the subject
    // are left.
    EXPECT_EQ(echo.GetFrom(), posting.from.substr(0, 35));
    EXPECT_EQ(echo.GetSubject(), posting.subject.substr(0, 71));
    FidoAddress origin, destination;
    echo.GetAddresses(origin, destination);
    EXPECT_EQ(FormatAddress(origin), posting.fromAddress) << name;  // from the MSGID: the header has zeros
    // An echo message names no destination in its kludges, and the header numbers are zero, so
    // nothing fills the address.
    EXPECT_EQ(FormatAddressFull(destination), "0:0/0.0") << name;

    // The line reading has to start at the first byte, wherever the checks above left the text
    // position.
    echo.SetTextPos(0);
    std::vector<std::string> lines;
    while (!echo.EndOfText()) lines.push_back(echo.ReadLine().str());
    EXPECT_EQ(lines, CrLines(TextOf(echo))) << name;
    // This line is in none of the postings: crashmail adds it while tossing, so the last line also
    // shows that reading reached the end of the text.
    EXPECT_EQ(lines.back(), "\x01PATH: 5020/2") << name;
    EXPECT_TRUE(echo.CloseMessage());
  }
  EXPECT_EQ(index, EchoPostings().size());

  FidoMsgBase net(Profile::os2);
  ASSERT_TRUE(net.OpenArea(system.Area("net")));
  net.SeekMessage(1);
  ASSERT_TRUE(net.HasCurrent());
  ASSERT_TRUE(net.OpenMessage());
  const std::string file = ReadFile(system.Area("net") + "/" + std::to_string(net.CurrentNumber()) + ".msg");
  ExpectReadAsWritten(net, file, "netmail");
  FidoAddress origin, destination;
  net.GetAddresses(origin, destination);
  EXPECT_EQ(FormatAddressFull(origin), "2:5020/1.3");
  EXPECT_EQ(FormatAddressFull(destination), "2:5020/2.0");
  // With zones and points known from the kludges, the single getters must agree with GetAddresses.
  // They can differ when only the header names the destination.
  EXPECT_EQ(FormatAddressFull(net.GetOrigAddress()), "2:5020/1.3");
  EXPECT_EQ(FormatAddressFull(net.GetDestAddress()), "2:5020/2.0");
}

TEST(CrashmailInterop, AfterASubjectRewriteCrashmailStillReadsTheArea) {
  QUORVEX_REQUIRE_PEER(crashwrite, "crashwrite");
  QUORVEX_REQUIRE_PEER(crashmail, "crashmail");
  QUORVEX_REQUIRE_PEER(crashmaint, "crashmaint");
  CrashmailSystem system = MakeSystem();
  for (const Posting& posting : EchoPostings()) system.Post(posting);
  system.Toss();
  const std::string area = system.Area("reports");

  std::vector<std::string> rewritten;
  FidoMsgBase base(Profile::os2);
  ASSERT_TRUE(base.OpenArea(area));
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) {
    const std::string path = area + "/" + std::to_string(base.CurrentNumber()) + ".msg";
    const std::string before = ReadFile(path);
    ASSERT_TRUE(base.OpenMessage());
    // The third subject already fills its 71 characters when it is read, so the suffix is cut off
    // again and that file must come back unchanged.
    const ShortString subject = base.GetSubject() + " [processed]";
    base.SetSubject(subject);
    ASSERT_TRUE(base.WriteMessage());
    ASSERT_TRUE(base.CloseMessage());
    const std::string after = ReadFile(path);
    // Only the new subject and its NUL differ; crashmail's leftover bytes
    // behind them stay.
    const std::size_t changed = std::min<std::size_t>(subject.size(), 71) + 1;
    std::string expected = before;
    // The subject field starts at byte 72. "New file echo auto-added [processed]" has 36
    // characters, so 37 bytes are replaced, the NUL included; a subject of 71 characters or more
    // replaces the full 72.
    expected.replace(72, changed, subject.substr(0, 71).str() + '\0');
    EXPECT_EQ(after, expected) << path;
    rewritten.push_back(after);
  }
  // The indexes 1 and 2 used below need three entries.
  ASSERT_EQ(rewritten.size(), 3u);
  // Closing lets go of the area's lock before crashmaint and crashmail change the directory.
  base.CloseArea();

  // Keeping two messages, crashmaint drops the oldest and renumbers the rest.
  system.Maintain();
  const std::vector<std::string> names = ListDirectory(area);
  ASSERT_EQ(names, (std::vector<std::string>{"2.msg", "3.msg"}));
  // Entry 0 belongs to the dropped message, so the survivors are entries 1 and 2. Comparing whole
  // files shows that maintenance took over our header and text byte for byte.
  EXPECT_EQ(ReadFile(area + "/2.msg"), rewritten[1]);
  EXPECT_EQ(ReadFile(area + "/3.msg"), rewritten[2]);

  // crashmail tosses the next message behind ours, and we read all of them.
  system.Post({"Allfix Robot", "2:5020/1", "All", "2:5020/2", "Another report", "REPORTS",
               "\x01MSGID: 2:5020/1 00000004\nbody\n"});
  system.Toss();
  // The same base is used again: opening lists the directory afresh, so the count covers two kept
  // messages and the new one.
  ASSERT_TRUE(base.OpenArea(area));
  EXPECT_EQ(base.MessageCount(), 3);
  const std::string dump = DescribeArea(base);
  EXPECT_NE(dump.find("#4\nfrom: Allfix Robot\nto: All\nsubject: Another report\norigin: 2:5020/1.0"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("subject: Area database update information [processed]\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("cannot open"), std::string::npos) << dump;
}

}  // namespace
}  // namespace quorvex::testing
