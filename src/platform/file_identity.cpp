#include "platform/file_identity.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/paths.h"

namespace quorvex::platform {

namespace {

FileIdentity IdentityOf(const struct stat& st) {
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

PathState LookUpFile(std::string_view path, FileIdentity& identity) {
  const std::string resolved = ResolvePath(path);
  struct stat st;
  if (!resolved.empty() && ::stat(resolved.c_str(), &st) == 0) {
    identity = IdentityOf(st);
    return PathState::kPresent;
  }
  // Only a directory that is there can tell that a name is not in it.
  if (resolved.empty() || errno != ENOENT || !IsDirectory(DirectoryOf(resolved))) return PathState::kUnknown;
  return PathState::kAbsent;
}

bool IdentityOfDescriptor(int fd, FileIdentity& identity) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  identity = IdentityOf(st);
  return true;
}

}  // namespace quorvex::platform
