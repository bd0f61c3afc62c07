/*
 * Makes the sample message and sets up an open message whose text the line operations can work on.
 * TextFixture writes through the message's text stream, and TextOf reads the same stream back, so
 * both depend on an open message and share its position.
 */
#include "msg_test_support.h"

#include "fido/stream_factories.h"

namespace quorvex::testing {

MsgFile SampleMsgFile() {
  MsgFile message;
  message.from = "Allfix";
  message.to = "All";
  message.subject = "New file echo auto-added";
  message.date = "01 Jan 99  12:34:56";
  message.timesRead = 3;
  message.destNode = 7;
  message.origNode = 12;
  message.cost = 0x1234;
  message.origNet = 50;
  message.destNet = 60;
  message.reserved = std::string("\x02\x00\x02\x00\x00\x00\x03\x00", 8);
  message.replyTo = 0xBEEF;
  message.attribute = 0x0101;
  message.nextReply = 0xCAFE;
  message.text = "\x01MSGID: 2:50/12 1a2b3c4d\rline one\r\nline two\r";
  return message;
}

TextFixture::TextFixture(std::string_view text, const Profile& profile)
    : base_(std::make_unique<FidoMsgBase>(profile)) {
  // The directory is a member declared before the base, so it exists here and outlives the base.
  EXPECT_TRUE(base_->CreateArea(dir_ / "area"));
  EXPECT_TRUE(base_->CreateMessage());
  base_->TextStream()->Write(text.data(), static_cast<std::int32_t>(text.size()));
  // Writing left the position behind the text; the tests start from its beginning.
  base_->SetTextPos(0);
}

std::string TextOf(MessageBase& base) {
  DataStream& text = *base.TextStream();
  const std::int32_t position = text.GetPos();
  std::string bytes(static_cast<std::size_t>(text.GetSize()), '\0');
  text.Seek(0);
  text.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  // Puts the position back, so that looking at the text does not disturb an operation under test.
  text.Seek(position);
  return bytes;
}

ScopedStreamFactories::ScopedStreamFactories() = default;

// Installs the OS/2 set whatever was in place when the object was made, as the constructor
// remembers nothing.
ScopedStreamFactories::~ScopedStreamFactories() { InstallStandardStreamFactories(Profile::os2); }

}  // namespace quorvex::testing
