#pragma once
// An open file of a Windows system: a handle, positioned with
// SetFilePointerEx before each ReadFile or WriteFile (a transfer at an
// OVERLAPPED offset costs far more). Its tossers' lock is LockFile on byte
// 0, as the husky library takes it; Windows locks are mandatory, so it is
// taken through this very handle, whose own reads it never refuses.

#include <windows.h>

#include <string>

#include "platform/file.h"

namespace quorvex::platform {

class WindowsFile final : public File {
 public:
  WindowsFile(HANDLE handle, bool writable, std::string path)
      : handle_(handle), writable_(writable), path_(std::move(path)) {}
  ~WindowsFile() override;
  WindowsFile(const WindowsFile&) = delete;
  WindowsFile& operator=(const WindowsFile&) = delete;

  SystemError ReadAt(std::int64_t offset, void* out, std::size_t count, std::size_t& got) override;
  SystemError WriteAt(std::int64_t offset, const void* in, std::size_t count) override;
  SystemError Size(std::int64_t& size) override;
  SystemError Truncate(std::int64_t size) override;
  SystemError Sync() override;
  SystemError Close() override;
  SystemError Identity(FileIdentity& identity) override;
  SystemError TryLockFirstByte() override;
  const std::string& Path() const override { return path_; }

 private:
  SystemError Seek(std::int64_t offset);

  HANDLE handle_;
  bool writable_;  // opened with write access
  std::string path_;
};

// The identity Windows gives an open file: its volume's serial number and
// its index on the volume.
SystemError IdentityOfHandle(HANDLE handle, FileIdentity& identity);

}  // namespace quorvex::platform
