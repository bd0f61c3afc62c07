#include "msgbase/squish/squish_control.h"

#include "msgbase/line_cursor.h"

namespace quorvex {

namespace {

constexpr char kKludge = '\x01';

}  // namespace

bool KludgeLinesOfControl(std::string_view control, std::string& lines) {
  bool whole = true;
  std::string line;
  const auto endLine = [&] {
    if (!line.empty()) lines.append(line).push_back('\r');
    line.clear();
  };
  for (std::size_t i = 0; i < control.size(); ++i) {
    const char c = control[i];
    if (c == kKludge && i > 0) endLine();
    if (c == '\0') continue;
    if (line.size() == kSquishMaxKludgeLine) {
      whole = false;
      continue;
    }
    line.push_back(c);
  }
  endLine();
  return whole;
}

bool ControlOfKludgeLines(std::string_view text, std::string& control, std::size_t& bodyStart) {
  control.clear();
  LineCursor lines(text);
  bodyStart = 0;
  for (std::string_view line; lines.Next(line); bodyStart = lines.Position()) {
    if (line.empty() || line.front() != kKludge) break;
    // Stored, a second ^A would start a line of its own, and an LF behind the
    // line would join its end when read back: such a line stays in the body.
    if (line.find(kKludge, 1) != std::string_view::npos || text.substr(lines.Position()).starts_with('\n')) break;
    if (line.size() > kSquishMaxKludgeLine) return false;
    control.append(line);
  }
  control.push_back('\0');
  return control.size() < kSquishControlLimit;
}

}  // namespace quorvex
