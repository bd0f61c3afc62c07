/*
 * Puts every argument in quotes, even an empty one, and joins them with single blanks.
 */
#include "support/windows/command_line.h"

namespace quorvex::testing {

namespace {

// Backslashes are counted and held back until the next character shows how many to write: one
// stays one before a letter, becomes three before a quote, and two at the end.
void AppendQuoted(std::string& line, const std::string& argument) {
  line += '"';
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are doubled only before a quote.
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, '\\');  // before the closing quote
  line += '"';
}

}  // namespace

std::string CommandLine(const std::string& program, const std::vector<std::string>& args) {
  std::string line;
  AppendQuoted(line, program);
  for (const std::string& argument : args) {
    line += ' ';
    AppendQuoted(line, argument);
  }
  return line;
}

}  // namespace quorvex::testing
