// quorvex-make-msg-area [--upper-case] DIR COUNT [REPORT_EVERY]
//
// Writes a *.MSG report area of COUNT messages for timing whole runs, e.g.
//   quorvex-make-msg-area reports 60000 10 && quorvex fastecho:fastecho.tpl
// Every REPORT_EVERY-th message is a report (FastEcho and ALLFIX in turn);
// --upper-case names the files "N.MSG", so the program finds every message
// by letter case resolution.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/msg_area_writer.h"
#include "platform/console.h"

namespace {

using quorvex::bench::MsgAreaLayout;
using quorvex::platform::ConsoleWrite;

constexpr int kExitWritten = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;
constexpr std::int32_t kDefaultReportEvery = 10;

// The number must fill the whole text and lie within both limits, which are themselves allowed. On
// a range failure value is already overwritten, so a false result has to end the run.
bool ParseNumber(std::string_view text, std::int32_t lowest, std::int32_t highest, std::int32_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && value >= lowest && value <= highest;
}

int Usage() {
  ConsoleWrite(
      "usage: quorvex-make-msg-area [--upper-case] DIR COUNT [REPORT_EVERY]\n"
      "  COUNT        messages to write, 1 to 61439\n"
      "  REPORT_EVERY every n-th message is a report, FastEcho and ALLFIX in turn\n"
      "               (default 10, 0 for none)\n"
      "  --upper-case name the files N.MSG instead of N.msg\n");
  return kExitUsage;
}

std::string Summary(const MsgAreaLayout& layout, std::string_view directory) {
  // The zero test guards the division. Of 3 reports, 2 are FastEcho and 1 is ALLFIX, since the odd
  // ones are FastEcho.
  const std::int32_t reports = layout.reportEvery > 0 ? layout.count / layout.reportEvery : 0;
  const std::int32_t fastEcho = (reports + 1) / 2;
  // Fits 32 bits at the limits Run sets: 61439 reports give 30720 * 5 + 30719 = 184319 areas.
  const std::int32_t areas = fastEcho * layout.areasPerFastEchoReport + reports / 2;
  return "wrote " + std::to_string(layout.count) + " messages to " + std::string(directory) + ": " +
         std::to_string(fastEcho) + " FastEcho and " + std::to_string(reports / 2) + " ALLFIX reports announcing " +
         std::to_string(areas) + " areas\n";
}

int Run(std::vector<std::string_view> arguments) {
  MsgAreaLayout layout;
  // Recognized only in front; anywhere else it counts as an operand, and as COUNT or REPORT_EVERY
  // it fails to parse.
  if (!arguments.empty() && arguments.front() == "--upper-case") {
    layout.upperCaseNames = true;
    arguments.erase(arguments.begin());
  }
  // Replaces the 0 of the struct, which stands for no reports, before the optional third operand
  // can override it.
  layout.reportEvery = kDefaultReportEvery;
  // The order matters: the size tests protect the indexing, and COUNT must be stored before it
  // serves as the upper limit of REPORT_EVERY.
  if (arguments.size() < 2 || arguments.size() > 3 ||
      !ParseNumber(arguments[1], 1, quorvex::bench::kHighestMsgNumber, layout.count) ||
      (arguments.size() == 3 && !ParseNumber(arguments[2], 0, layout.count, layout.reportEvery))) {
    return Usage();
  }
  const std::string directory(arguments[0]);
  if (!quorvex::bench::WriteMsgArea(directory, layout)) {
    ConsoleWrite("cannot write the area " + directory + "\n");
    return kExitWriteFailed;
  }
  ConsoleWrite(Summary(layout, directory));
  return kExitWritten;
}

}  // namespace

int main(int argc, char** argv) { return Run(std::vector<std::string_view>(argv + 1, argv + argc)); }
