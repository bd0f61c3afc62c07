#include "platform/windows/windows_file.h"

#include <algorithm>
#include <limits>

#include "platform/windows/windows_environment.h"
#include "platform/windows/windows_handle.h"

namespace quorvex::platform {

namespace {

struct OpenRequest {
  DWORD access;
  DWORD disposition;
};

bool RequestOf(int mode, OpenRequest& request) {
  switch (mode) {
    case kModeCreate: request = {GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS}; return true;
    case kModeReadWrite: request = {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING}; return true;
    case kModeReadOnly: request = {GENERIC_READ, OPEN_EXISTING}; return true;
    case kModeWriteOnly: request = {GENERIC_WRITE, OPEN_EXISTING}; return true;
    case kModeCreateNew: request = {GENERIC_READ | GENERIC_WRITE, CREATE_NEW}; return true;
    default: return false;
  }
}

// What others may do with the file meanwhile, by the sharing field of an
// open of an existing file (bits 4 to 6 of 0x3Dxx): deny none shares it
// whole, removal too, and the compatibility mode of the DOS profile not at
// all. A file made new (0x3C00, 0x5B00) is no other program's yet: it is
// shared whole, so a run can remove it again whatever holds it.
DWORD ShareModeOf(std::uint16_t accessCode) {
  if ((accessCode >> 8) != 0x3D) return kShareAll;
  switch ((accessCode >> 4) & 0x7) {
    case 2: return FILE_SHARE_READ;   // deny write
    case 3: return FILE_SHARE_WRITE;  // deny read
    case 4: return kShareAll;         // deny none
    default: return 0;                // compatibility, deny all
  }
}

// The most one ReadFile or WriteFile moves.
constexpr std::size_t kLargestTransfer = 1u << 30;

DWORD TransferSize(std::size_t remaining) { return static_cast<DWORD>(std::min(remaining, kLargestTransfer)); }

}  // namespace

SystemError WindowsEnvironment::OpenFile(std::string_view path, int mode, std::uint16_t accessCode,
                                         std::unique_ptr<File>& file) {
  file.reset();
  OpenRequest request{};
  if (!RequestOf(mode, request)) return kErrorInvalidParameter;
  // An empty name names no file, as on every system.
  if (path.empty()) return kErrorFileNotFound;
  const std::string name(path);
  ScopedHandle handle(::CreateFileA(name.c_str(), request.access, ShareModeOf(accessCode), nullptr,
                                    request.disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid()) return LastError();
  // Only a file on a disk is a file: a device (NUL, CON) or a pipe opened
  // to read could hold the run or give bytes without end.
  if (mode == kModeReadOnly && ::GetFileType(handle.get()) != FILE_TYPE_DISK) return kErrorAccessDenied;
  file = std::make_unique<WindowsFile>(handle.release(), (request.access & GENERIC_WRITE) != 0, name);
  return kNoError;
}

WindowsFile::~WindowsFile() { Close(); }

SystemError WindowsFile::Seek(std::int64_t offset) {
  LARGE_INTEGER position;
  position.QuadPart = offset;
  return ::SetFilePointerEx(handle_, position, nullptr, FILE_BEGIN) ? kNoError : LastError();
}

SystemError WindowsFile::ReadAt(std::int64_t offset, void* out, std::size_t count, std::size_t& got) {
  got = 0;
  if (handle_ == INVALID_HANDLE_VALUE) return kErrorInvalidHandle;
  if (const SystemError error = Seek(offset)) return error;
  auto* bytes = static_cast<unsigned char*>(out);
  while (got < count) {
    DWORD n = 0;
    if (!::ReadFile(handle_, bytes + got, TransferSize(count - got), &n, nullptr)) return LastError();
    if (n == 0) break;  // the end of the file
    got += n;
  }
  return kNoError;
}

SystemError WindowsFile::WriteAt(std::int64_t offset, const void* in, std::size_t count) {
  if (handle_ == INVALID_HANDLE_VALUE) return kErrorInvalidHandle;
  if (offset > std::numeric_limits<std::int64_t>::max() - static_cast<std::int64_t>(count)) return kErrorFileTooLarge;
  if (const SystemError error = Seek(offset)) return error;
  const auto* bytes = static_cast<const unsigned char*>(in);
  std::size_t done = 0;
  while (done < count) {
    DWORD n = 0;
    if (!::WriteFile(handle_, bytes + done, TransferSize(count - done), &n, nullptr)) return LastError();
    if (n == 0) return kErrorIoDevice;
    done += n;
  }
  return kNoError;
}

SystemError WindowsFile::Size(std::int64_t& size) {
  size = 0;
  if (handle_ == INVALID_HANDLE_VALUE) return kErrorInvalidHandle;
  LARGE_INTEGER length;
  if (!::GetFileSizeEx(handle_, &length)) return LastError();
  size = length.QuadPart;
  return kNoError;
}

SystemError WindowsFile::Truncate(std::int64_t size) {
  if (handle_ == INVALID_HANDLE_VALUE) return kErrorInvalidHandle;
  if (const SystemError error = Seek(size)) return error;
  return ::SetEndOfFile(handle_) ? kNoError : LastError();
}

SystemError WindowsFile::Sync() {
  if (handle_ == INVALID_HANDLE_VALUE) return kErrorInvalidHandle;
  // A handle without write access has nothing to flush, and Windows
  // refuses to try.
  if (!writable_) return kNoError;
  return ::FlushFileBuffers(handle_) ? kNoError : LastError();
}

SystemError WindowsFile::Close() {
  if (handle_ == INVALID_HANDLE_VALUE) return kNoError;
  // The handle, and with it the lock, is gone even when CloseHandle fails.
  const bool closed = ::CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  return closed ? kNoError : LastError();
}

SystemError WindowsFile::Identity(FileIdentity& identity) {
  if (handle_ == INVALID_HANDLE_VALUE) return kErrorInvalidHandle;
  return IdentityOfHandle(handle_, identity);
}

SystemError WindowsFile::TryLockFirstByte() {
  if (handle_ == INVALID_HANDLE_VALUE) return kErrorInvalidHandle;
  return ::LockFile(handle_, 0, 0, 1, 0) ? kNoError : LastError();
}

SystemError IdentityOfHandle(HANDLE handle, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION information;
  if (!::GetFileInformationByHandle(handle, &information)) return LastError();
  identity = FileIdentity{information.dwVolumeSerialNumber,
                          static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
  return kNoError;
}

}  // namespace quorvex::platform
