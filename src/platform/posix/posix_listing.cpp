// Directory listings of the POSIX environment: readdir gives the names and
// mostly their kinds, so a search stats only what the listing does not
// tell; the details of an entry cost a stat when asked for.

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <limits>

#include "platform/dos_time.h"
#include "platform/posix/posix_attributes.h"
#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_errors.h"
#include "platform/posix/posix_paths.h"
#include "platform/separators.h"
#include "platform/wildcard.h"

namespace quorvex::platform {

namespace {

// The DOS packed form of the local time of a file's change.
std::uint32_t PackedLocalTime(std::time_t seconds) {
  std::tm local{};
  if (!::localtime_r(&seconds, &local)) return 0;
  return DosPackedTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec);
}

// The kind of the entry at the path, from a stat: a name that leads nowhere
// (a dangling link) is no entry. The read-only bit comes with the details.
bool StatKind(const std::string& path, std::string_view name, std::uint32_t& attributes) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  attributes = FileAttributes(name, st) & ~kAttrReadOnly;
  return true;
}

// The kind the listing tells, or a stat where it does not.
bool KindOf(const std::string& directory, const dirent& found, std::uint32_t& attributes) {
  switch (found.d_type) {
    case DT_REG: attributes = kAttrArchive; break;
    case DT_DIR: attributes = kAttrDirectory; break;
    case DT_LNK:
    case DT_UNKNOWN: return StatKind(directory + found.d_name, found.d_name, attributes);
    default: attributes = kAttrSystem; break;
  }
  attributes |= NameAttributes(found.d_name);
  return true;
}

SystemError ListMatches(const std::string& directory, std::string_view namePattern,
                        std::vector<DirectoryEntry>& entries) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return ErrorOfErrno(errno);
  for (;;) {
    errno = 0;
    const dirent* found = ::readdir(dir);
    if (!found) break;
    std::uint32_t attributes = 0;
    if (WildcardMatch(namePattern, found->d_name) && KindOf(directory, *found, attributes)) {
      entries.push_back(DirectoryEntry{.name = found->d_name, .attributes = attributes});
    }
  }
  // The end of the listing leaves errno alone; a failed read sets it.
  const SystemError error = ErrorOfErrno(errno);
  ::closedir(dir);
  return error;
}

}  // namespace

SystemError PosixEnvironment::ListDirectory(std::string_view pattern, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  const std::size_t nameStart = NameStart(pattern);
  const std::string_view namePattern = pattern.substr(nameStart);
  if (!HasWildcard(namePattern)) {
    // One name: found through the resolver, without listing the directory.
    const std::string resolved = ResolvePath(pattern);
    const std::string name(LastComponent(resolved));
    std::uint32_t attributes = 0;
    if (!name.empty() && StatKind(resolved, name, attributes)) {
      entries.push_back(DirectoryEntry{.name = name, .attributes = attributes});
    }
    return kNoError;
  }
  return ListMatches(ResolvePath(pattern.substr(0, nameStart)), namePattern, entries);
}

SystemError PosixEnvironment::EntryDetails(std::string_view path, DirectoryEntry& entry) {
  const std::string resolved = ResolvePath(path);
  struct stat st;
  if (::stat(resolved.c_str(), &st) != 0) return ErrorOfErrno(errno);
  entry.attributes = FileAttributes(LastComponent(resolved), st);
  entry.dosTime = PackedLocalTime(st.st_mtime);
  constexpr auto kMaxSize = std::numeric_limits<std::uint32_t>::max();
  entry.size = st.st_size > static_cast<off_t>(kMaxSize) ? kMaxSize : static_cast<std::uint32_t>(st.st_size);
  entry.detailed = true;
  return kNoError;
}

}  // namespace quorvex::platform
