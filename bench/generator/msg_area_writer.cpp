/*
 * Writes a generated *.MSG area, one file per number from 1 to layout.count. For each number
 * WriteMsgArea pairs the name from MsgFileName with the content from AreaMessage and hands both to
 * WriteMsgFile. The first failure ends the loop, and files written before it stay.
 */
#include "generator/msg_area_writer.h"

#include <fstream>
#include <system_error>

#include "generator/report_messages.h"

namespace quorvex::bench {

bool IsReportNumber(const MsgAreaLayout& layout, std::int32_t number) {
  return layout.reportEvery > 0 && number % layout.reportEvery == 0;
}

testing::MsgFile AreaMessage(const MsgAreaLayout& layout, std::int32_t number) {
  if (!IsReportNumber(layout, number)) return OrdinaryMessage(number);
  // Only report numbers get here, so the divisor is not zero: with reportEvery 10, message 20 is
  // report 2, from ALLFIX.
  const bool fromFastEcho = (number / layout.reportEvery) % 2 == 1;
  return fromFastEcho ? FastEchoReport(number, layout.areasPerFastEchoReport) : AllfixReport(number);
}

std::string MsgFileName(const MsgAreaLayout& layout, std::int32_t number) {
  return std::to_string(number) + (layout.upperCaseNames ? ".MSG" : ".msg");
}

bool WriteMsgFile(const std::filesystem::path& file, const testing::MsgFile& message) {
  const std::string bytes = testing::BuildMsgFile(message);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushes before the state is tested, so that late write errors count.
  out.close();
  return static_cast<bool>(out);
}

bool WriteMsgArea(const std::filesystem::path& directory, const MsgAreaLayout& layout) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return false;
  for (std::int32_t number = 1; number <= layout.count; ++number) {
    if (!WriteMsgFile(directory / MsgFileName(layout, number), AreaMessage(layout, number))) return false;
  }
  return true;
}

}  // namespace quorvex::bench
