// The console of the Windows environment: WriteFile on the standard output
// handle, so the bytes go out as they are (the C library's text mode would
// turn LF into CR LF), every call at once.

#include <windows.h>

#include "platform/windows/windows_environment.h"

namespace quorvex::platform {

void WindowsEnvironment::ConsoleWrite(std::string_view text) {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  // A closed or broken standard output drops the rest; the run goes on.
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD count = text.size() > 0x10000 ? 0x10000 : static_cast<DWORD>(text.size());
    if (!::WriteFile(output, text.data(), count, &written, nullptr) || written == 0) return;
    text.remove_prefix(written);
  }
}

}  // namespace quorvex::platform
