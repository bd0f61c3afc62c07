// The *.MSG base lays the kludge lines over the header's net and node numbers.

#include <gtest/gtest.h>

#include <string>

#include "area_dump.h"
#include "fido/address.h"
#include "msgbase/msg/fido_msg_base.h"
#include "support/fixtures.h"
#include "support/test_support.h"

namespace quorvex::testing {
namespace {

// The *.MSG base lays the kludges over the header's net and node numbers.
class MsgAddresses : public ::testing::Test {
 protected:
  // The casts keep the bits, so a negative net or node reaches the header in its 16-bit form. The
  // message is left open for the getters and setters.
  void Open(std::string_view text, std::int16_t origNet, std::int16_t origNode, std::int16_t destNet,
            std::int16_t destNode) {
    MsgFile message;
    message.origNet = static_cast<std::uint16_t>(origNet);
    message.origNode = static_cast<std::uint16_t>(origNode);
    message.destNet = static_cast<std::uint16_t>(destNet);
    message.destNode = static_cast<std::uint16_t>(destNode);
    message.text = text;
    WriteFile(dir_ / "1.msg", BuildMsgFile(message));
    ASSERT_TRUE(base_.OpenArea(dir_.path()));
    base_.SeekMessage(1);
    ASSERT_TRUE(base_.OpenMessage());
  }
  std::string Origin() { return FormatAddressFull(base_.GetOrigAddress()).str(); }
  std::string Destination() { return FormatAddressFull(base_.GetDestAddress()).str(); }
  // Reads both addresses in one call, which follows other rules than the two single getters; the
  // tests compare the results.
  std::string Both() {
    FidoAddress origin, destination;
    base_.GetAddresses(origin, destination);
    return FormatAddressFull(origin).str() + " " + FormatAddressFull(destination).str();
  }
  std::string HeaderNumbers() {
    // The setters change the message in memory, so it is written before the numbers are read from
    // the file. The origin has its net at 172 and its node at 168, the destination at 174 and 166.
    base_.WriteMessage();
    const std::string file = ReadFile(dir_ / "1.msg");
    return std::to_string(GetLe16(file, 172)) + "/" + std::to_string(GetLe16(file, 168)) + " " +
           std::to_string(GetLe16(file, 174)) + "/" + std::to_string(GetLe16(file, 166));
  }

  TempDir dir_;
  FidoMsgBase base_{Profile::os2};
};

// The header as used here gives net and node; without kludges, zone and point stay 0.
TEST_F(MsgAddresses, HeaderNumbersWithoutKludges) {
  Open("body\r", 50, 12, 60, 7);
  EXPECT_EQ(Origin(), "0:50/12.0");
  EXPECT_EQ(Destination(), "0:60/7.0");
  EXPECT_EQ(Both(), "0:50/12.0 0:60/7.0");
}

TEST_F(MsgAddresses, DestinationTakesTheOriginZoneButGetAddressesDoesNot) {
  Open("\x01MSGID: 2:50/12.3 1\r", 50, 12, 60, 7);
  EXPECT_EQ(Origin(), "2:50/12.3");
  // The zone 2 comes from the MSGID of the origin; GetAddresses leaves the destination's zone at 0
  // instead.
  EXPECT_EQ(Destination(), "2:60/7.0");
  EXPECT_EQ(Both(), "2:50/12.3 0:60/7.0");
}

TEST_F(MsgAddresses, HeaderNetAndNodeWinOverIntlForTheDestination) {
  Open("\x01INTL 3:10/1 2:50/12\r\x01TOPT 4\r", 50, 12, 60, 7);
  // GetDestAddress takes zone 3 from INTL and point 4 from TOPT but net and node 60/7 from the
  // header. GetAddresses takes 10/1 from INTL.
  EXPECT_EQ(Destination(), "3:60/7.4");
  EXPECT_EQ(Both(), "2:50/12.0 3:10/1.4");
}

TEST_F(MsgAddresses, SettersWriteKludgesAndHeaderNumbers) {
  Open("\x01MSGID: 2:50/12 abcdef01\r", 50, 12, 60, 7);
  base_.SetAreaFlag(kAreaNetmail, true);
  // INTL has no place for a point, so the origin's point 1 goes into FMPT, and into the MSGID as
  // well.
  base_.SetAddresses(AddressOf("2:51/13.1"), AddressOf("2:61/8"));
  EXPECT_EQ(HeaderNumbers(), "51/13 61/8");
  // New kludge lines go first.
  EXPECT_EQ(TextOf(base_), "\x01" "FMPT 1\r\x01INTL 2:61/8 2:51/13\r\x01MSGID: 2:51/13.1 abcdef01\r");
  FidoAddress origin, destination;
  base_.GetAddresses(origin, destination);
  EXPECT_EQ(FormatAddressFull(origin), "2:51/13.1");
  EXPECT_EQ(FormatAddressFull(destination), "2:61/8.0");

  base_.SetOrigAddress(AddressOf("2:52/14"), false);
  base_.SetDestAddress(AddressOf("2:62/9"));
  EXPECT_EQ(HeaderNumbers(), "52/14 62/9");
  // The new origin has no point, so the FMPT line is removed, and INTL and MSGID are changed in
  // place.
  EXPECT_EQ(TextOf(base_), "\x01INTL 2:62/9 2:52/14\r\x01MSGID: 2:52/14 abcdef01\r");
}

}  // namespace
}  // namespace quorvex::testing
