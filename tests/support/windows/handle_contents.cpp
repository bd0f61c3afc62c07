/*
 * Rewinds the handle and reads blocks until one fails or comes empty, so an invalid handle gives
 * an empty string.
 */
#include "support/windows/handle_contents.h"

namespace quorvex::testing {

std::string ContentsFromStart(HANDLE file) {
  std::string bytes;
  LARGE_INTEGER start{};
  ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN);
  char block[65536];
  for (DWORD got; ::ReadFile(file, block, sizeof block, &got, nullptr) && got > 0;) bytes.append(block, got);
  return bytes;
}

}  // namespace quorvex::testing
