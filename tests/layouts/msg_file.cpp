/*
 * Writes the header fields in file order, then the text and an optional NUL.
 */
#include "layouts/msg_file.h"

#include "layouts/byte_layout.h"

namespace quorvex::testing {

std::string BuildMsgFile(const MsgFile& message) {
  std::string out;
  // The four text fields take 164 bytes, the six numbers 12, the reserved field 8 and the last
  // three numbers 6, which makes 190; attribute thus lands at 186.
  PutField(out, message.from, 36);
  PutField(out, message.to, 36);
  PutField(out, message.subject, 72);
  PutField(out, message.date, 20);
  PutLe16(out, message.timesRead);
  PutLe16(out, message.destNode);
  PutLe16(out, message.origNode);
  PutLe16(out, message.cost);
  PutLe16(out, message.origNet);
  PutLe16(out, message.destNet);
  PutField(out, message.reserved, 8);
  PutLe16(out, message.replyTo);
  PutLe16(out, message.attribute);
  PutLe16(out, message.nextReply);
  out += message.text;
  if (message.terminated) out.push_back('\0');
  return out;
}

}  // namespace quorvex::testing
