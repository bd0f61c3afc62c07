// The calls of the Windows environment on names and directory entries.

#include <string>

#include "platform/separators.h"
#include "platform/windows/windows_attributes.h"
#include "platform/windows/windows_environment.h"
#include "platform/windows/windows_file.h"
#include "platform/windows/windows_handle.h"

namespace quorvex::platform {

namespace {

// The directory that holds a path: "." for a bare name, the root for a
// name in it ("C:\\", "\\").
std::string ContainingDirectory(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  if (separator == std::string_view::npos) return ".";
  if (separator == 0 || path[separator] == ':' || path[separator - 1] == ':') {
    return std::string(path.substr(0, separator + 1));
  }
  return std::string(path.substr(0, separator));
}

// Opens a file or a directory with the access asked for, sharing it.
HANDLE OpenShared(std::string_view path, DWORD access) {
  return ::CreateFileA(std::string(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

SystemError WindowsEnvironment::PathAttributes(std::string_view path, std::uint32_t& attributes) {
  const DWORD found = ::GetFileAttributesA(std::string(path).c_str());
  if (found == INVALID_FILE_ATTRIBUTES) return LastError();
  attributes = AttributesOf(found);
  return kNoError;
}

// Asked by opening as the run would open: a file for reading and writing, a
// directory for adding entries to it.
bool WindowsEnvironment::MayAccess(std::string_view path, Access access) {
  const DWORD wanted = access == Access::ReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_WRITE;
  const ScopedHandle handle(OpenShared(path, wanted));
  return handle.valid();
}

PathState WindowsEnvironment::LookUpFile(std::string_view path, FileIdentity& identity) {
  const ScopedHandle handle(OpenForQuery(path));
  if (handle.valid()) return IdentityOfHandle(handle.get(), identity) ? PathState::kUnknown : PathState::kPresent;
  // Only a directory that is there can tell that a name is not in it.
  return ::GetLastError() == ERROR_FILE_NOT_FOUND ? PathState::kAbsent : PathState::kUnknown;
}

SystemError WindowsEnvironment::RemoveFile(std::string_view path) {
  return ::DeleteFileA(std::string(path).c_str()) ? kNoError : LastError();
}

SystemError WindowsEnvironment::MakeDirectory(std::string_view path) {
  return ::CreateDirectoryA(std::string(path).c_str(), nullptr) ? kNoError : LastError();
}

// Without MOVEFILE_REPLACE_EXISTING a taken name fails the move; with
// MOVEFILE_WRITE_THROUGH it is on the disk when the call returns.
SystemError WindowsEnvironment::RenameNoReplace(std::string_view from, std::string_view to) {
  return ::MoveFileExA(std::string(from).c_str(), std::string(to).c_str(), MOVEFILE_WRITE_THROUGH) ? kNoError
                                                                                                    : LastError();
}

SystemError WindowsEnvironment::LinkNoReplace(std::string_view from, std::string_view to) {
  return ::CreateHardLinkA(std::string(to).c_str(), std::string(from).c_str(), nullptr) ? kNoError : LastError();
}

// A directory opened for writing is flushed. Where the system will not open
// or flush one, nothing more can be waited for: the renames went through
// MOVEFILE_WRITE_THROUGH already.
SystemError WindowsEnvironment::SyncDirectoryOf(std::string_view path) {
  const ScopedHandle directory(OpenShared(ContainingDirectory(path), GENERIC_WRITE));
  if (!directory.valid()) {
    return ::GetLastError() == ERROR_ACCESS_DENIED ? kNoError : LastError();
  }
  if (::FlushFileBuffers(directory.get())) return kNoError;
  const DWORD error = ::GetLastError();
  return error == ERROR_INVALID_FUNCTION || error == ERROR_ACCESS_DENIED ? kNoError : LastError();
}

// A path from a drive's root or a UNC path is absolute as written; any
// other is completed against the working directory (and its drive).
std::string WindowsEnvironment::AbsolutePath(std::string_view path) {
  const std::string written(path);
  const bool fromDriveRoot = written.size() > 2 && written[1] == ':' && IsSeparator(written[2]);
  const bool unc = written.size() > 1 && IsSeparator(written[0]) && IsSeparator(written[1]);
  if (fromDriveRoot || unc) return written;
  const DWORD length = ::GetFullPathNameA(written.c_str(), 0, nullptr, nullptr);
  if (length == 0) return written;
  std::string absolute(length, '\0');
  const DWORD used = ::GetFullPathNameA(written.c_str(), length, absolute.data(), nullptr);
  if (used == 0 || used >= length) return written;
  absolute.resize(used);
  return absolute;
}

// Windows finds names itself; nothing is cached.
void WindowsEnvironment::ForgetCachedListings() {}

}  // namespace quorvex::platform
