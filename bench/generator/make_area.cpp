// quorvex-make-area [OPTIONS] PATH COUNT [REPORT_EVERY]
//
// Writes a report area of COUNT messages for timing whole runs, e.g.
//   quorvex-make-area reports 60000 10 && quorvex fastecho:fastecho.tpl
// Every REPORT_EVERY-th message is a report (FastEcho and ALLFIX in turn).

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/area_writer.h"
#include "platform/environment.h"

namespace {

using quorvex::bench::AreaLayout;

// Raw bytes to standard output, as the program writes its log.
void ConsoleWrite(std::string_view text) { quorvex::platform::CurrentEnvironment().ConsoleWrite(text); }

constexpr int kExitWritten = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;
constexpr std::int32_t kDefaultReportEvery = 10;
// The limit for Squish and JAM; a *.MSG area has the lower kHighestMsgNumber.
constexpr std::int32_t kMostMessages = 1000000;
constexpr std::int32_t kMostFastEchoAreas = 1000000;

enum class Format { Msg, Squish, Jam };

// Accepts only a decimal number that fills the whole text: "12x" fails at stop == end, an empty
// text fails in from_chars. A number outside the range has already been stored in value when the
// result is false, so callers must give up then.
bool ParseNumber(std::string_view text, std::int32_t lowest, std::int32_t highest, std::int32_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && value >= lowest && value <= highest;
}

int Usage() {
  ConsoleWrite(
      "usage: quorvex-make-area [OPTIONS] PATH COUNT [REPORT_EVERY]\n"
      "  PATH              *.MSG: the directory; Squish and JAM: the files' name without extension\n"
      "  COUNT             messages to write (*.MSG: at most 61439)\n"
      "  REPORT_EVERY      every n-th message is a report, FastEcho and ALLFIX in turn\n"
      "                    (default 10, 0 for none)\n"
      "  --format F        msg (default), squish or jam\n"
      "  --echomail        the other messages are echomail of 1 to 4 KB instead of short chat\n"
      "  --fastecho-areas N  Created lines in each FastEcho report (default 5)\n"
      "  --upper-case      *.MSG: name the files N.MSG instead of N.msg\n");
  return kExitUsage;
}

std::string Summary(const AreaLayout& layout, std::string_view path) {
  // Reports alternate starting with FastEcho, so an odd count gives it the extra one. 45 messages
  // with a report every 10 make 4 reports, 2 of each kind, and with 5 areas per FastEcho report 2
  // * 5 + 2 = 12 areas, as an ALLFIX report announces one.
  const std::int32_t reports = layout.reportEvery > 0 ? layout.count / layout.reportEvery : 0;
  const std::int32_t fastEcho = (reports + 1) / 2;
  // Needs 64 bits: a million messages that are all reports, with a million areas in each FastEcho
  // one, give about 500,000,000,000.
  const std::int64_t areas = std::int64_t{fastEcho} * layout.areasPerFastEchoReport + reports / 2;
  return "wrote " + std::to_string(layout.count) + " messages to " + std::string(path) + ": " +
         std::to_string(fastEcho) + " FastEcho and " + std::to_string(reports / 2) + " ALLFIX reports announcing " +
         std::to_string(areas) + " areas\n";
}

// The options in front of the operands; false on one it does not know.
bool TakeOptions(std::vector<std::string_view>& arguments, AreaLayout& layout, Format& format) {
  // Consumes what it reads, so on success only the operands are left. The loop ends at the first
  // argument without "--", and an option placed behind PATH therefore counts as an operand.
  while (!arguments.empty() && arguments.front().starts_with("--")) {
    const std::string_view option = arguments.front();
    // The view in option refers to the argument's characters, not to the vector element, so it
    // outlives the erase.
    arguments.erase(arguments.begin());
    if (option == "--upper-case") {
      layout.upperCaseNames = true;
    } else if (option == "--echomail") {
      layout.echomail = true;
    } else if (option == "--format" && !arguments.empty()) {
      const std::string_view name = arguments.front();
      arguments.erase(arguments.begin());
      if (name == "msg") {
        format = Format::Msg;
      } else if (name == "squish") {
        format = Format::Squish;
      } else if (name == "jam") {
        format = Format::Jam;
      } else {
        return false;
      }
    } else if (option == "--fastecho-areas" && !arguments.empty()) {
      if (!ParseNumber(arguments.front(), 1, kMostFastEchoAreas, layout.areasPerFastEchoReport)) return false;
      arguments.erase(arguments.begin());
    } else {
      // Also reached when --format or --fastecho-areas comes last and has no value behind it.
      return false;
    }
  }
  return true;
}

bool Write(Format format, const std::string& path, const AreaLayout& layout) {
  switch (format) {
    case Format::Msg: return quorvex::bench::WriteMsgArea(path, layout);
    case Format::Squish: return quorvex::bench::WriteSquishReportArea(path, layout);
    case Format::Jam: return quorvex::bench::WriteJamReportArea(path, layout);
  }
  // Each enumerator returns above; this covers a value outside the enumeration.
  return false;
}

int Run(std::vector<std::string_view> arguments) {
  AreaLayout layout;
  Format format = Format::Msg;
  // The default of the struct is 0, which would mean no reports when the operand is left out.
  layout.reportEvery = kDefaultReportEvery;
  if (!TakeOptions(arguments, layout, format) || arguments.size() < 2 || arguments.size() > 3) return Usage();
  // Depends on the chosen format, so the options must be taken first: a COUNT of 61440 is refused
  // for msg and accepted for squish or jam.
  const std::int32_t most = format == Format::Msg ? quorvex::bench::kHighestMsgNumber : kMostMessages;
  // COUNT is parsed first because it is the upper limit of REPORT_EVERY: "100 200" is refused. The
  // default is not held to that limit, so a COUNT of 5 alone keeps 10 and yields no reports.
  if (!ParseNumber(arguments[1], 1, most, layout.count) ||
      (arguments.size() == 3 && !ParseNumber(arguments[2], 0, layout.count, layout.reportEvery))) {
    return Usage();
  }
  const std::string path(arguments[0]);
  if (!Write(format, path, layout)) {
    ConsoleWrite("cannot write the area " + path + "\n");
    return kExitWriteFailed;
  }
  ConsoleWrite(Summary(layout, path));
  return kExitWritten;
}

}  // namespace

// The views point into argv, which lasts as long as the program, so Run can keep them without
// copying.
int main(int argc, char** argv) { return Run(std::vector<std::string_view>(argv + 1, argv + argc)); }
