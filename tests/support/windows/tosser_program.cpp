// The tosser of the lock tests on Windows, a process of its own:
//   quorvex-test-tosser FILE RELEASE-AFTER-MS
// takes LockFile on byte 0 of FILE, as the husky library does, says 'y' (or
// 'n') on standard output, holds the lock until a byte comes on standard
// input, the input closes or the time is up (0: no time), then says 'u' if
// the file is as it was, 'c' if not, and lets go.

#include <windows.h>

#include <cstdlib>
#include <string>

#include "support/windows/handle_contents.h"
#include "support/windows/pipe_word.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE file = ::CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool held = file != INVALID_HANDLE_VALUE && ::LockFile(file, 0, 0, 1, 0);
  // Read through the locking handle: Windows refuses reads of a byte locked
  // through another one.
  const std::string before = quorvex::testing::ContentsFromStart(file);
  quorvex::testing::WritePipeWord(output, held ? 'y' : 'n');
  if (held) {
    const int releaseAfter = std::atoi(argv[2]);
    char word = 0;
    quorvex::testing::ReadPipeWord(input, releaseAfter > 0 ? releaseAfter : -1, word);
  }
  // Told before the lock goes, so whoever takes it next finds the word there.
  quorvex::testing::WritePipeWord(output, quorvex::testing::ContentsFromStart(file) == before ? 'u' : 'c');
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
  return 0;
}
