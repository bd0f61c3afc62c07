#pragma once
// A generated *.MSG area: messages 1 to count, one file each, with a report
// every reportEvery messages. Report k (message k * reportEvery) comes from
// FastEcho when k is odd and from ALLFIX when k is even, so both readers
// find work in the same area.

#include <cstdint>
#include <filesystem>
#include <string>

#include "layouts/msg_file.h"

namespace quorvex::bench {

struct MsgAreaLayout {
  std::int32_t count = 0;
  std::int32_t reportEvery = 0;  // 0: no reports
  std::int32_t areasPerFastEchoReport = 5;
  bool upperCaseNames = false;  // "N.MSG", where the program asks for "N.msg"
};

// The highest number a *.MSG area holds.
inline constexpr std::int32_t kHighestMsgNumber = 61439;

bool IsReportNumber(const MsgAreaLayout& layout, std::int32_t number);
testing::MsgFile AreaMessage(const MsgAreaLayout& layout, std::int32_t number);
std::string MsgFileName(const MsgAreaLayout& layout, std::int32_t number);

bool WriteMsgFile(const std::filesystem::path& file, const testing::MsgFile& message);
// Creates the directory when needed; false at the first file that could not
// be written whole.
bool WriteMsgArea(const std::filesystem::path& directory, const MsgAreaLayout& layout);

}  // namespace quorvex::bench
