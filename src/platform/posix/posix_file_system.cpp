// The calls of the POSIX environment on names and directory entries.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/posix_attributes.h"
#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_errors.h"
#include "platform/posix/posix_paths.h"

namespace quorvex::platform {

namespace {

// An inode number is unique only within its device, so both are kept.
FileIdentity IdentityOf(const struct stat& st) {
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// What a failed call answers, with errno as it left it.
SystemError Failure() { return ErrorOfErrno(errno); }

}  // namespace

// Attributes are written only on success; stat follows links, so a link reports its target.
SystemError PosixEnvironment::PathAttributes(std::string_view path, std::uint32_t& attributes) {
  const std::string resolved = ResolvePath(path);
  struct stat st;
  if (resolved.empty()) return kErrorFileNotFound;
  if (::stat(resolved.c_str(), &st) != 0) return PathErrorOfErrno(errno, resolved);
  attributes = FileAttributes(LastComponent(resolved), st);
  return kNoError;
}

bool PosixEnvironment::MayAccess(std::string_view path, Access access) {
  // Adding an entry needs write and search permission on the directory.
  const int mode = access == Access::CreateInDirectory ? W_OK | X_OK : R_OK | W_OK;
  const std::string resolved = ResolvePath(path);
  // AT_EACCESS checks the effective user and group, which are the ones a later open is judged by.
  return !resolved.empty() && ::faccessat(AT_FDCWD, resolved.c_str(), mode, AT_EACCESS) == 0;
}

// Identity is set only for kPresent. ENOENT counts as absent only if the containing directory
// exists; other failures, such as EACCES, leave the answer unknown.
PathState PosixEnvironment::LookUpFile(std::string_view path, FileIdentity& identity) {
  const std::string resolved = ResolvePath(path);
  struct stat st;
  if (!resolved.empty() && ::stat(resolved.c_str(), &st) == 0) {
    identity = IdentityOf(st);
    return PathState::kPresent;
  }
  // Only a directory that is there can tell that a name is not in it.
  if (resolved.empty() || errno != ENOENT || !IsDirectory(ContainingDirectory(resolved))) return PathState::kUnknown;
  return PathState::kAbsent;
}

SystemError PosixEnvironment::RemoveFile(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  if (::unlink(resolved.c_str()) != 0) return PathErrorOfErrno(errno, resolved);
  // A failed call skips this, as it changed no entry.
  NoteDirectoryChanged(resolved);
  return kNoError;
}

SystemError PosixEnvironment::MakeDirectory(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  // The umask narrows 0777. A taken name gives EEXIST, hence kErrorAlreadyExists.
  if (::mkdir(resolved.c_str(), 0777) != 0) return PathErrorOfErrno(errno, resolved);
  // Without this, a directory whose change times look the same could still have a cached miss
  // believed for the new name.
  NoteDirectoryChanged(resolved);
  return kNoError;
}

// A file system without RENAME_NOREPLACE says so with EINVAL, ENOSYS or
// ENOTSUP.
SystemError PosixEnvironment::RenameNoReplace(std::string_view from, std::string_view to) {
  const std::string source = ResolvePath(from);
  // A target that exists in another case resolves to that existing name, so the rename is refused
  // instead of making a second spelling.
  const std::string target = ResolvePath(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    // EINVAL is caught before Failure, which would report it as kErrorInvalidParameter.
    return errno == EINVAL || errno == ENOSYS || errno == ENOTSUP ? kErrorNotSupported : Failure();
  }
  NoteDirectoryChanged(source);
  NoteDirectoryChanged(target);
  return kNoError;
}

SystemError PosixEnvironment::LinkNoReplace(std::string_view from, std::string_view to) {
  const std::string target = ResolvePath(to);
  // link never replaces an existing target: it fails with EEXIST. Only the target's directory
  // gains a name, so only its listing is dropped.
  if (::link(ResolvePath(from).c_str(), target.c_str()) != 0) return Failure();
  NoteDirectoryChanged(target);
  return kNoError;
}

SystemError PosixEnvironment::SyncDirectoryOf(std::string_view path) {
  // For "a/b" this opens "a", for a bare name "."; syncing a file alone need not make its
  // directory entry durable.
  const int fd = ::open(ContainingDirectory(ResolvePath(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure();
  // A file system that cannot sync a directory says EINVAL: nothing to wait for.
  const SystemError synced = ::fsync(fd) == 0 || errno == EINVAL ? kNoError : Failure();
  ::close(fd);
  // The result was taken before close, which may overwrite errno.
  return synced;
}

std::string PosixEnvironment::AbsolutePath(std::string_view path) { return AbsoluteResolvedPath(path); }

void PosixEnvironment::ForgetCachedListings() { ForgetDirectoryListings(); }

}  // namespace quorvex::platform
