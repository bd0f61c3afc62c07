/*
 * Turns the current environment's file calls into plain answers. Where a call returns a code, 0
 * becomes true and any other value false, so callers learn that it failed but not why.
 */
#include "fido/file_helpers.h"

#include "fido/text.h"
#include "platform/directory_entry.h"
#include "platform/publish.h"

namespace quorvex {

namespace {

using platform::CurrentEnvironment;

}  // namespace

PathState LookUpFile(std::string_view name, FileIdentity& identity) {
  return CurrentEnvironment().LookUpFile(name, identity);
}

std::string AbsolutePath(std::string_view path) { return CurrentEnvironment().AbsolutePath(path); }

bool DirectoryExists(std::string_view path) {
  std::uint32_t attributes = 0;
  // The attributes are tested only after the call succeeded; a path that exists but is a plain
  // file gives false.
  return CurrentEnvironment().PathAttributes(path.empty() ? "." : path, attributes) == 0 &&
         (attributes & platform::kAttrDirectory) != 0;
}

bool FileExists(std::string_view name) {
  std::uint32_t attributes = 0;
  // Any failure to read the attributes counts as absent, not just a missing name.
  return CurrentEnvironment().PathAttributes(name, attributes) == 0;
}

bool MayReadAndWrite(std::string_view name) {
  return CurrentEnvironment().MayAccess(name, platform::Access::ReadWrite);
}

bool MayCreateFilesIn(std::string_view path) {
  return CurrentEnvironment().MayAccess(path, platform::Access::CreateInDirectory);
}

bool EraseFile(std::string_view name) { return CurrentEnvironment().RemoveFile(name) == 0; }

// "C:\mail\" is passed on as "C:\mail", while "C:\" goes through unchanged, since without its
// separator it would no longer name the root.
bool MakeDirectory(std::string_view path) {
  // A three-character path ending in a separator is a drive root such as "C:\".
  if (path.size() != 3 && EndsInSeparator(path)) path.remove_suffix(1);
  return CurrentEnvironment().MakeDirectory(path) == 0;
}

bool PublishFile(std::string_view from, std::string_view to) {
  return platform::PublishNoReplace(CurrentEnvironment(), from, to) == 0;
}

// Takes the name of the file, not that of the directory holding it.
bool SyncDirectoryEntry(std::string_view name) { return CurrentEnvironment().SyncDirectoryOf(name) == 0; }

}  // namespace quorvex
