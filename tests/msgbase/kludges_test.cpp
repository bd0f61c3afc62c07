// Addresses and message ids in the kludge lines of a text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fido/address.h"
#include "fido/text.h"
#include "memory_message.h"
#include "support/fixtures.h"

namespace quorvex::testing {
namespace {

struct AddressCase {
  const char* name;
  std::string text;
  std::string origin;
  std::string destination;
};

TEST(Kludges, LaterLinesWinInOnePass) {
  // INTL gives the destination first and the origin second; FMPT and TOPT set only the point of
  // the origin and of the destination. An address line resets the point, so the order decides:
  // MSGID 2:50/1.5 and then FMPT 3 gives 2:50/1.3, but FMPT 3 before that MSGID gives 2:50/1.5.
  const std::vector<AddressCase> cases = {
      {"MSGID with a point", "\x01MSGID: 2:50/12.5 1a2b3c4d\r", "2:50/12.5", "0:0/0.0"},
      {"INTL then FMPT", "\x01MSGID: 2:50/12 00000001\r\x01INTL 2:50/100 2:60/200\r\x01" "FMPT 7\r", "2:60/200.7",
       "2:50/100.0"},
      {"FMPT before MSGID is overridden", "\x01" "FMPT 3\r\x01MSGID: 2:50/1.5 00000002\r", "2:50/1.5", "0:0/0.0"},
      {"FMPT after MSGID sets the point", "\x01MSGID: 2:50/1.5 00000002\r\x01" "FMPT 3\r", "2:50/1.3", "0:0/0.0"},
      {"a later INTL resets the point", "\x01" "FMPT 7\r\x01INTL 2:50/100 2:60/200\r", "2:60/200.0", "2:50/100.0"},
      {"no kludge without the ^A", "MSGID: 2:50/1 00000003\r", "0:0/0.0", "0:0/0.0"},
      {"the domain is dropped", "\x01MSGID: 2:50/1@othernet 00000004\r", "2:50/1.0", "0:0/0.0"},
      {"TOPT sets the destination point", "\x01INTL 2:50/100 2:60/200\r\x01TOPT 9\r", "2:60/200.0", "2:50/100.9"},
      {"a point that is no number is 0", "\x01MSGID: 2:50/1.5 1\r\x01" "FMPT x\r", "2:50/1.0", "0:0/0.0"},
      {"keywords need exact case", "\x01msgid: 2:50/1 1\r\x01intl 2:50/100 2:60/200\r", "0:0/0.0", "0:0/0.0"},
      {"kludges anywhere in the text", "body\r\n\x01MSGID: 1:2/3 1\r", "1:2/3.0", "0:0/0.0"},
  };
  for (const AddressCase& c : cases) {
    MemoryMessage fixture(c.text);
    MessageBase& base = fixture;
    // The nines must be gone afterwards: a side that no kludge names has to come out as 0:0/0.0
    // and not keep what the caller passed in.
    FidoAddress origin{9, 9, 9, 9}, destination{9, 9, 9, 9};
    // The qualified name calls MessageBase's own version, whatever a derived class overrides.
    base.MessageBase::GetAddresses(origin, destination);
    EXPECT_EQ(FormatAddressFull(origin), c.origin) << c.name;
    EXPECT_EQ(FormatAddressFull(destination), c.destination) << c.name;
    EXPECT_EQ(FormatAddressFull(base.MessageBase::GetOrigAddress()), c.origin) << c.name;
    EXPECT_EQ(FormatAddressFull(base.MessageBase::GetDestAddress()), c.destination) << c.name;
    // Reading the addresses leaves the position at the end of the text, so a caller who wants to
    // read the lines must set it back.
    EXPECT_TRUE(base.EndOfText()) << c.name;
  }
}

struct SetOriginCase {
  const char* name;
  std::string text;
  bool netmail;
  std::string address;
  std::string expected;
};

TEST(Kludges, SetOrigAddressRewritesTheMessageId) {
  // The serial of the first MSGID goes into each MSGID line, so 33333333 gives way to 11111111. In
  // netmail INTL takes the new origin without its point: 2:50/12.4 becomes 2:50/12 there and FMPT
  // 4 in the place of each FMPT line. With point 0 the FMPT lines go.
  const std::vector<SetOriginCase> cases = {
      {"keeps the serial", "\x01MSGID: 2:50/1 abcdef01\rbody\r", false, "2:50/12", "\x01MSGID: 2:50/12 abcdef01\rbody\r"},
      {"no serial word leaves a space", "\x01MSGID: 2:50/1\r", false, "2:50/12", "\x01MSGID: 2:50/12 \r"},
      {"both MSGID lines replaced", "\x01MSGID: 1:1/1 11111111\rx\r\x01MSGID: 3:3/3 33333333\r", false, "2:50/12.4",
       "\x01MSGID: 2:50/12.4 11111111\rx\r\x01MSGID: 2:50/12.4 11111111\r"},
      {"echomail leaves INTL and FMPT", "\x01MSGID: 2:50/1 1\r\x01INTL 1:1/1 1:1/2\r\x01" "FMPT 3\r", false, "2:50/12",
       "\x01MSGID: 2:50/12 1\r\x01INTL 1:1/1 1:1/2\r\x01" "FMPT 3\r"},
      {"netmail without a point drops FMPT",
       "\x01MSGID: 2:50/1 1\r\x01" "FMPT 3\r\x01INTL 2:60/7 2:50/1\r\x01" "FMPT 5\r", true, "2:50/12",
       "\x01MSGID: 2:50/12 1\r\x01INTL 2:60/7 2:50/12\r"},
      {"netmail with a point keeps one FMPT per line",
       "\x01MSGID: 2:50/1 1\r\x01" "FMPT 3\r\x01INTL 2:60/7 2:50/1\r\x01" "FMPT 5\r", true, "2:50/12.4",
       "\x01MSGID: 2:50/12.4 1\r\x01" "FMPT 4\r\x01INTL 2:60/7 2:50/12\r\x01" "FMPT 4\r"},
  };
  for (const SetOriginCase& c : cases) {
    MemoryMessage fixture(c.text);
    MessageBase& base = fixture;
    base.SetDestAddress(AddressOf("2:60/7"));  // the header's destination, while no flag is set
    base.SetAreaFlag(kAreaNetmail, c.netmail);
    base.MessageBase::SetOrigAddress(AddressOf(c.address), false);
    EXPECT_EQ(fixture.Text(), c.expected) << c.name;
  }
}

TEST(Kludges, NewMessageIdsCarryFreshSerials) {
  MemoryMessage fixture("body\r\n");
  MessageBase& base = fixture;
  base.SetOrigAddress(AddressOf("2:50/12"), false);  // no MSGID yet: a new one, first
  ShortString first;
  ASSERT_TRUE(base.FindLine("\x01MSGID:", first));
  // The new line goes in front, and the text behind it stays as it was, its CR LF included.
  EXPECT_TRUE(fixture.Text().starts_with(first.str() + "\rbody\r\n"));
  EXPECT_EQ(ExtractWord(2, first, kSpaceOnly), "2:50/12");
  const ShortString serial = ExtractWord(3, first, kSpaceOnly);
  EXPECT_EQ(serial.size(), 8u);
  EXPECT_EQ(serial.view().find_first_not_of("0123456789abcdef"), std::string_view::npos);

  // True asks for a new serial although the address is the same; false, as in the cases above,
  // keeps the serial found in the text.
  base.SetOrigAddress(AddressOf("2:50/12"), true);
  ShortString second;
  ASSERT_TRUE(base.FindLine("\x01MSGID:", second));
  EXPECT_NE(ExtractWord(3, second, kSpaceOnly), serial);
}

TEST(Kludges, SetDestAddressActsOnlyInNetmailAreas) {
  const std::string text = "\x01MSGID: 2:50/1 1\r\x01INTL 1:1/1 2:50/1\r\x01TOPT 3\r";
  MemoryMessage echo(text);
  echo.MessageBase::SetDestAddress(AddressOf("2:60/7.0"));
  EXPECT_EQ(echo.Text(), text);

  MemoryMessage net(text);
  net.SetAreaFlag(kAreaNetmail, true);
  net.MessageBase::SetDestAddress(AddressOf("2:60/7.0"));
  // A destination with point 0 changes the first address of INTL and removes the TOPT line.
  EXPECT_EQ(net.Text(), "\x01MSGID: 2:50/1 1\r\x01INTL 2:60/7 2:50/1\r");
  net.MessageBase::SetDestAddress(AddressOf("2:60/7.2"));
  // No TOPT line is left to change, so a new one goes in at the top of the text, while INTL names
  // the address without the point.
  EXPECT_EQ(net.Text(), "\x01TOPT 2\r\x01MSGID: 2:50/1 1\r\x01INTL 2:60/7 2:50/1\r");
}

TEST(Kludges, AreaFlagsStartClear) {
  MemoryMessage base;
  EXPECT_FALSE(base.TestAreaFlag(kAreaNetmail));
  base.SetAreaFlag(kAreaNetmail | kAreaLocal, true);
  EXPECT_TRUE(base.TestAreaFlag(kAreaNetmail | kAreaLocal));
  base.SetAreaFlag(kAreaLocal, false);
  EXPECT_TRUE(base.TestAreaFlag(kAreaNetmail));
  // TestAreaFlag wants every bit of the mask: with one of the two cleared the pair tests false,
  // while the bit still set tests true.
  EXPECT_FALSE(base.TestAreaFlag(kAreaNetmail | kAreaLocal));
}

}  // namespace
}  // namespace quorvex::testing
