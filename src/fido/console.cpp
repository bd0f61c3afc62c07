/*
 * Sends text to the platform environment's console; the list form joins its pieces first, so they
 * go out in one call.
 */
#include "fido/console.h"

#include <string>

#include "platform/environment.h"

namespace quorvex {

void ConsoleWrite(std::string_view text) { platform::CurrentEnvironment().ConsoleWrite(text); }

void ConsoleWrite(std::initializer_list<std::string_view> pieces) {
  std::string line;
  for (std::string_view piece : pieces) line += piece;
  ConsoleWrite(line);
}

}  // namespace quorvex
