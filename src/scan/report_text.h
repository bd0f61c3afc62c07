#pragma once
// What a reader looks for in a report's text before it takes the message
// for a report of its kind.

#include <string_view>

namespace quorvex {

class MessageBase;

// Whether a line of the open message's text begins with the prefix; the
// text position is left behind that line, or at the end.
bool HasLineStartingWith(MessageBase& base, std::string_view prefix);

}  // namespace quorvex
