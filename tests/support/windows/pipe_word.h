#pragma once
// One-byte words through an anonymous pipe of Windows, which cannot be
// waited on with a time limit: the pipe is looked into until a byte is
// there, the writer has gone or the time is up.

#include <windows.h>

namespace quorvex::testing {

enum class PipeWord { kRead, kTimedOut, kClosed };

// timeoutMs < 0 waits for ever.
PipeWord ReadPipeWord(HANDLE pipe, int timeoutMs, char& word);
void WritePipeWord(HANDLE pipe, char word);

}  // namespace quorvex::testing
