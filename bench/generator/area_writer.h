#pragma once
// A generated report area: messages 1 to count, with a report every
// reportEvery messages. Report k (message k * reportEvery) comes from
// FastEcho when k is odd and from ALLFIX when k is even, so both readers
// find work in the same area. The same messages are laid out as *.MSG
// files, as a Squish area or as a JAM area, each from the format's byte
// layout of the tests, never through the project's writer.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "layouts/msg_file.h"

namespace quorvex::bench {

struct AreaLayout {
  std::int32_t count = 0;
  std::int32_t reportEvery = 0;  // 0: no reports
  std::int32_t areasPerFastEchoReport = 5;
  bool echomail = false;        // the other messages are echomail of 1 to 4 KB, not short chat
  bool upperCaseNames = false;  // *.MSG: "N.MSG", where the program asks for "N.msg"
};

// The highest number a *.MSG area holds.
inline constexpr std::int32_t kHighestMsgNumber = 61439;

bool IsReportNumber(const AreaLayout& layout, std::int32_t number);
testing::MsgFile AreaMessage(const AreaLayout& layout, std::int32_t number);
std::string MsgFileName(const AreaLayout& layout, std::int32_t number);

bool WriteBytes(const std::filesystem::path& file, std::string_view bytes);
bool WriteMsgFile(const std::filesystem::path& file, const testing::MsgFile& message);
// Creates the directory when needed; false at the first file that could not
// be written whole.
bool WriteMsgArea(const std::filesystem::path& directory, const AreaLayout& layout);
// base + ".sqd" and ".sqi": the leading kludge lines of each text become its
// control information.
bool WriteSquishReportArea(const std::string& base, const AreaLayout& layout);
// base + ".jhr", ".jdx" and ".jdt" (no lastread file): the kludge, SEEN-BY
// and PATH lines become subfields, the rest is the stored text.
bool WriteJamReportArea(const std::string& base, const AreaLayout& layout);

}  // namespace quorvex::bench
