/*
 * Builds the one sample message that the tests here share, as plain field values that a test may
 * change before it has the file laid out.
 */
#include "msg_test_support.h"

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
  // The length is given because the value holds NULs, at which a plain literal would end.
  message.reserved = std::string("\x02\x00\x02\x00\x00\x00\x03\x00", 8);
  message.replyTo = 0xBEEF;
  message.attribute = 0x0101;
  message.nextReply = 0xCAFE;
  message.text = "\x01MSGID: 2:50/12 1a2b3c4d\rline one\r\nline two\r";
  return message;
}

}  // namespace quorvex::testing
