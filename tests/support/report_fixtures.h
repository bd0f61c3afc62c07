#pragma once
// The robots' reports the report tests feed in, the subjects they carry once
// marked, the console line of an area they announce, and the line the digest
// writer ends a packet with.

#include <cstddef>
#include <string>

#include "support/fixtures.h"

namespace quorvex::testing {

// A robot's report: posted by this system (2:5020/9999) to itself, as the
// header says.
MsgFile Report(std::string from, std::string subject, std::string text);
MsgFile FastEchoReport(std::string text);
MsgFile AllfixReport(std::string text);
MsgFile HptReport(std::string text);
MsgFile HtickReport(std::string text);

inline const std::string kFastEchoMarked = "Area database update information [processed]";
inline const std::string kAllfixMarked = "New file echo auto-added [processed]";
inline const std::string kHptMarked = "Created new areas [processed]";
inline const std::string kHtickMarked = "Created new fileareas [processed]";

// The console line of an area a report announces, by the address given
// (with its point), or by no one.
std::string Creation(const std::string& tag, const std::string& by = "");

// "finished, 1,234 byte(s).\r\n" for a packet of that size.
std::string FinishedLine(std::size_t packetSize);

}  // namespace quorvex::testing
