#pragma once
// The control information of a Squish message: its kludges, each starting
// with ^A, stored one after the other without line ends and ended by a NUL.
// An open message shows them as the kludge lines at the head of its text.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex {

// The longest kludge line, in characters.
inline constexpr std::size_t kSquishMaxKludgeLine = 16384 - 1;
// The control information with its NUL is shorter than this.
inline constexpr std::size_t kSquishControlLimit = 65520;

// Every stored kludge as one line ended by a CR, in stored order; NULs are
// dropped. False when a line was cut to kSquishMaxKludgeLine.
bool KludgeLinesOfControl(std::string_view control, std::string& lines);

// The leading kludge lines of the text as control information, its NUL
// included, and where the body starts; a line holding a second ^A, or one
// followed by a line that starts with an LF, starts the body. False when a
// kludge line or the control information would pass its limit.
bool ControlOfKludgeLines(std::string_view text, std::string& control, std::size_t& bodyStart);

}  // namespace quorvex
