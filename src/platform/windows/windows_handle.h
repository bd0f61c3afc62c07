#pragma once
// A handle of the Win32 API closed when the object goes, and the codes of
// failed calls. Win32 numbers its errors as DOS does, so a failure hands
// the system's own code up.

#include <windows.h>

#include <string_view>

#include "platform/system_error.h"

namespace quorvex::platform {

class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() {
    if (valid()) ::CloseHandle(handle_);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  // The handle is the caller's to close.
  HANDLE release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

// Every access of other programs shared.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The code GetLastError leaves after a failed call.
SystemError LastError();

// Opens what a path names, file or directory, for no access but its
// identity and attributes; every other program's use of it is shared.
HANDLE OpenForQuery(std::string_view path);

}  // namespace quorvex::platform
