#include "platform/console.h"

#include <unistd.h>

#include <cerrno>

namespace quorvex::platform {

namespace {

std::string* capture = nullptr;

// Every call goes out at once, so nothing is lost when a signal ends the run.
void WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    // A closed or broken standard output drops the rest; the run goes on.
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void ConsoleWrite(std::string_view text) {
  if (capture) {
    capture->append(text);
  } else {
    WriteAll(text);
  }
}

void ConsoleWrite(std::initializer_list<std::string_view> pieces) {
  // One write for the whole line.
  std::string line;
  for (std::string_view piece : pieces) line += piece;
  ConsoleWrite(line);
}

void SetConsoleCapture(std::string* target) { capture = target; }

}  // namespace quorvex::platform
