/*
 * Identifies a file by device and inode, from a path or from an open descriptor. Both ways share
 * IdentityOf, so their results can be compared to see whether a name still leads to the file held
 * open.
 */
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

}  // namespace

PathState LookUpFile(std::string_view path, FileIdentity& identity) {
  const std::string resolved = ResolvePath(path);
  struct stat st;
  // An empty path skips stat and leaves errno stale, which is why the test below checks for it
  // again before reading errno. The identity is written only on success.
  if (!resolved.empty() && ::stat(resolved.c_str(), &st) == 0) {
    identity = IdentityOf(st);
    return PathState::kPresent;
  }
  // Only a directory that is there can tell that a name is not in it.
  if (resolved.empty() || errno != ENOENT || !IsDirectory(ContainingDirectory(resolved))) return PathState::kUnknown;
  return PathState::kAbsent;
}

bool IdentityOfDescriptor(int fd, FileIdentity& identity) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  identity = IdentityOf(st);
  return true;
}

}  // namespace quorvex::platform
