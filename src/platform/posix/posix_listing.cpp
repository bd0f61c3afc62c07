// Directory listings of the POSIX environment: readdir gives the names and
// mostly their kinds, so a search stats only what the listing does not
// tell; the details of an entry cost a stat when asked for.

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <limits>

#include "platform/posix/posix_attributes.h"
#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_errors.h"
#include "platform/posix/posix_paths.h"
#include "platform/wildcard.h"

namespace quorvex::platform {

namespace {

// The DOS packed form of a local time: date in the high word, time in the
// low one, seconds halved. Times outside 1980..2107 are held at the ends.
std::uint32_t DosPackedTime(std::time_t seconds) {
  std::tm local{};
  if (!::localtime_r(&seconds, &local)) return 0;
  const int year = local.tm_year + 1900;
  if (year < 1980) return (1u << 5 | 1u) << 16;
  if (year > 2107) return (127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u);
  const auto date = static_cast<std::uint32_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  const auto time = static_cast<std::uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  return date << 16 | time;
}

std::size_t NameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? 0 : slash + 1;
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
  entry.dosTime = DosPackedTime(st.st_mtime);
  constexpr auto kMaxSize = std::numeric_limits<std::uint32_t>::max();
  entry.size = st.st_size > static_cast<off_t>(kMaxSize) ? kMaxSize : static_cast<std::uint32_t>(st.st_size);
  entry.detailed = true;
  return kNoError;
}

}  // namespace quorvex::platform
