// The console of the POSIX environment: write(2) on standard output, every
// call at once, so nothing is lost when a signal ends the run.

#include <unistd.h>

#include <cerrno>

#include "platform/posix/posix_environment.h"

namespace quorvex::platform {

void PosixEnvironment::ConsoleWrite(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    // A closed or broken standard output drops the rest; the run goes on.
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace quorvex::platform
