/*
 * Reports Win32 failures as codes and opens paths for queries.
 */
#include "platform/windows/windows_handle.h"

#include <string>

namespace quorvex::platform {

SystemError LastError() {
  const DWORD error = ::GetLastError();
  // Callers take 0 as success, so a failure without a code still returns nonzero.
  return error == ERROR_SUCCESS ? kErrorGeneralFailure : static_cast<SystemError>(error);
}

HANDLE OpenForQuery(std::string_view path) {
  // FILE_FLAG_BACKUP_SEMANTICS opens a directory too.
  return ::CreateFileA(std::string(path).c_str(), 0, kShareAll, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace quorvex::platform
