/*
 * Passes single bytes through a pipe, polling every 5 ms so that a read can give up in time.
 */
#include "support/windows/pipe_word.h"

namespace quorvex::testing {

PipeWord ReadPipeWord(HANDLE pipe, int timeoutMs, char& word) {
  const ULONGLONG giveUp = ::GetTickCount64() + static_cast<ULONGLONG>(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    DWORD waiting = 0;
    // The peek fails once the writer has gone and the pipe is empty.
    if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) return PipeWord::kClosed;
    if (waiting > 0) {
      DWORD got = 0;
      return ::ReadFile(pipe, &word, 1, &got, nullptr) && got == 1 ? PipeWord::kRead : PipeWord::kClosed;
    }
    // Tested after the peek, so a timeout of 0 still looks once.
    if (timeoutMs >= 0 && ::GetTickCount64() >= giveUp) return PipeWord::kTimedOut;
    ::Sleep(5);
  }
}

void WritePipeWord(HANDLE pipe, char word) {
  DWORD written = 0;
  ::WriteFile(pipe, &word, 1, &written, nullptr);
}

}  // namespace quorvex::testing
