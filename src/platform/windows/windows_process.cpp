// The process of the Windows environment: its standard handles, its console
// control events and its heap figure.
//
// A standard handle left closed stays so: files opened later never take its
// place, and writes to it fail quietly. A broken pipe fails a write too, and
// never ends a run. Ctrl-C, Ctrl-Break and the closing of the console arrive
// as control events on a thread of their own; while termination is held
// off, that thread waits, and the process ends when it is released, with
// the code the default action ends it with.

#include <windows.h>

#include <mutex>

#include "platform/heap_counter.h"
#include "platform/windows/windows_environment.h"

namespace quorvex::platform {

namespace {

std::mutex terminationState;
bool held = false;
bool pending = false;  // an event came while held

// STATUS_CONTROL_C_EXIT, as the default action of a control event ends the process.
constexpr UINT kControlExitCode = 0xC000013A;

BOOL WINAPI OnControlEvent(DWORD) {
  {
    const std::lock_guard<std::mutex> guard(terminationState);
    // The process ends here unless held; while this thread holds the state,
    // the run cannot start a write that the end would cut.
    if (!held) ::ExitProcess(kControlExitCode);
    pending = true;
  }
  // ReleaseTermination ends the process; the system must not end it meanwhile.
  ::Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void WindowsEnvironment::OpenClosedStandardStreams() {}

void WindowsEnvironment::InstallSignalPolicy() { ::SetConsoleCtrlHandler(OnControlEvent, TRUE); }

void WindowsEnvironment::HoldTermination() {
  const std::lock_guard<std::mutex> guard(terminationState);
  held = true;
}

void WindowsEnvironment::ReleaseTermination() {
  const std::lock_guard<std::mutex> guard(terminationState);
  held = false;
  if (pending) ::ExitProcess(kControlExitCode);
}

std::int64_t WindowsEnvironment::HeapBytesInUse() { return platform::HeapBytesInUse(); }

}  // namespace quorvex::platform
