#include "fido/file_helpers.h"

#include <memory>

#include "fido/short_string.h"
#include "fido/stream_factories.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace quorvex {

namespace {

constexpr std::uint16_t kEveryAttribute = 0x3F;

bool EndsInSeparator(std::string_view path) { return !path.empty() && platform::IsSeparator(path.back()); }

void AnnounceChange() {
  if (BeforeFileSystemChange) BeforeFileSystemChange();
}

}  // namespace

std::function<void()> BeforeFileSystemChange;

bool DirectoryExists(std::string_view path) {
  const std::unique_ptr<FileFinder> finder = NewFileFinder();
  const bool found = finder->FindFirst((ShortString(path) + "*.*").view(), kEveryAttribute);
  finder->FindClose();
  return found;
}

bool FileExists(std::string_view name) {
  std::uint32_t attributes = 0;
  return platform::PathAttributes(name, attributes);
}

bool MayReadAndWrite(std::string_view name) { return platform::MayAccess(name, platform::Access::ReadWrite); }

bool MayCreateFilesIn(std::string_view path) {
  return platform::MayAccess(path, platform::Access::CreateInDirectory);
}

bool EraseFile(std::string_view name) {
  AnnounceChange();
  int err = 0;
  return platform::RemoveFile(name, err);
}

bool MakeDirectory(std::string_view path) {
  // A three-character path ending in a separator is a drive root such as "C:\".
  if (path.size() != 3 && EndsInSeparator(path)) path.remove_suffix(1);
  return platform::CreateDirectory(path);
}

bool PublishFile(std::string_view from, std::string_view to) {
  AnnounceChange();
  int err = 0;
  return platform::PublishNoReplace(from, to, err);
}

bool SyncDirectoryEntry(std::string_view name) {
  AnnounceChange();
  int err = 0;
  return platform::SyncDirectoryOf(name, err);
}

}  // namespace quorvex
