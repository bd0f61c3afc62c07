#pragma once
// The messages of a generated report area: the reports FastEcho and ALLFIX
// post when they create an area by themselves, and ordinary messages
// between them. Every name a report announces carries the message number,
// so no two reports announce the same area.

#include <cstdint>

#include "layouts/msg_file.h"

namespace quorvex::bench {

// "Area database update information", one "Created" line per area.
testing::MsgFile FastEchoReport(std::int32_t number, std::int32_t areas);
// "New file echo auto-added", one file echo in labelled lines.
testing::MsgFile AllfixReport(std::int32_t number);
// A short message that no reader takes for a report: about 300 bytes as a
// *.MSG file.
testing::MsgFile OrdinaryMessage(std::int32_t number);
// Echomail as a tosser stores it, 1 to 4 KB of text by the number: MSGID,
// PID and TZUTC kludges, the body, tear and origin lines, SEEN-BY lines and
// a PATH kludge.
testing::MsgFile EchomailMessage(std::int32_t number);

}  // namespace quorvex::bench
