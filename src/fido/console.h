#pragma once
// The console log: raw bytes to standard output through the platform
// environment, a line written whole from its pieces.

#include <initializer_list>
#include <string_view>

namespace quorvex {

void ConsoleWrite(std::string_view text);
// One line from its pieces, written at once: a path or a name never cuts it.
void ConsoleWrite(std::initializer_list<std::string_view> pieces);

}  // namespace quorvex
