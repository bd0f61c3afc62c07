#pragma once
// Running the built executables as a sysop would, in a scratch directory.

#include <string>
#include <vector>

#include "support/test_support.h"

namespace quorvex::testing {

inline const std::string kBanner = "Quorvex/os2 v1.2, FidoNet area digest cook.\r\n\r\n";
inline std::string EndOfRun(int figure = 0) {
  return "i know, you gonna digest!... have a nice elk, agrhh.. " + std::to_string(figure);
}

// Nothing may ever go to standard error. The program is the /os2 profile
// unless another is named: quorvex itself is the profile of the system the
// tests run on.
inline ProcessResult RunQuorvex(const std::string& dir, const std::vector<std::string>& args,
                                const std::string& program = "quorvex-os2") {
  ProcessResult result = RunProcess(BuiltProgram(program), args, dir);
  EXPECT_EQ(result.errors, "") << program;
  return result;
}

// Eight lower-case hexadecimal digits.
inline bool IsSerial(const std::string& text) {
  return text.size() == 8 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A log with every packet name's serial, which comes from the clock, as SERIAL.
inline std::string MaskedPacketNames(const std::string& log) {
  std::string masked = log;
  for (std::size_t at = masked.find(".pkt"); at != std::string::npos; at = masked.find(".pkt", at + 1)) {
    if (at >= 8 && IsSerial(masked.substr(at - 8, 8))) masked.replace(at - 8, 8, "SERIAL");
  }
  return masked;
}

// The lines of a text that ends each with an LF; a last one without is a line too.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Runs a tool under the C.UTF-8 locale, which every system has, so that no
// complaint about the caller's locale mixes into its standard error.
inline ProcessResult RunInCLocale(const std::string& program, std::vector<std::string> args,
                                  const std::string& dir = "") {
  args.insert(args.begin(), {"LC_ALL=C.UTF-8", program});
  return RunProcess("/usr/bin/env", args, dir);
}

}  // namespace quorvex::testing
