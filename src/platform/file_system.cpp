#include "platform/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_attributes.h"
#include "platform/paths.h"

namespace quorvex::platform {

namespace {

std::string_view LastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool SyncResolvedDirectoryOf(const std::string& path, int& err) {
  const int fd = ::open(ContainingDirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  // A file system that cannot sync a directory says EINVAL: nothing to wait for.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  if (!synced) err = errno;
  ::close(fd);
  return synced;
}

// The new name, never replacing a file that has it. A file system without
// RENAME_NOREPLACE gets a hard link and the removal of the old name.
bool RenameNoReplace(const std::string& from, const std::string& to, int& err) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    err = errno;
    return false;
  }
  if (::link(from.c_str(), to.c_str()) != 0) {
    err = errno;
    return false;
  }
  if (::unlink(from.c_str()) != 0) {
    err = errno;
    ::unlink(to.c_str());  // one file under two names is no publish
    return false;
  }
  return true;
}

}  // namespace

bool PathAttributes(std::string_view path, std::uint32_t& attributes) {
  const std::string resolved = ResolvePath(path);
  struct stat st;
  if (resolved.empty() || ::stat(resolved.c_str(), &st) != 0) return false;
  attributes = FileAttributes(LastComponent(resolved), st);
  return true;
}

bool MayAccess(std::string_view path, Access access) {
  const int mode = access == Access::CreateInDirectory ? W_OK | X_OK : R_OK | W_OK;
  const std::string resolved = ResolvePath(path);
  return !resolved.empty() && ::faccessat(AT_FDCWD, resolved.c_str(), mode, AT_EACCESS) == 0;
}

bool RemoveFile(std::string_view path, int& err) {
  const std::string resolved = ResolvePath(path);
  if (::unlink(resolved.c_str()) != 0) {
    err = errno;
    return false;
  }
  NoteDirectoryChanged(resolved);
  return true;
}

bool CreateDirectory(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  if (::mkdir(resolved.c_str(), 0777) != 0) return false;
  NoteDirectoryChanged(resolved);
  return true;
}

bool PublishNoReplace(std::string_view from, std::string_view to, int& err) {
  const std::string source = ResolvePath(from);
  const std::string target = ResolvePath(to);
  if (!RenameNoReplace(source, target, err)) return false;
  NoteDirectoryChanged(source);
  NoteDirectoryChanged(target);
  // A name that may vanish on a crash is not published: the file goes back
  // under its old name, so whoever looks for that finds it unpublished.
  if (!SyncResolvedDirectoryOf(target, err)) {
    int ignored = 0;
    if (!RenameNoReplace(target, source, ignored)) ::unlink(target.c_str());
    return false;
  }
  return true;
}

bool SyncDirectoryOf(std::string_view path, int& err) { return SyncResolvedDirectoryOf(ResolvePath(path), err); }

}  // namespace quorvex::platform
