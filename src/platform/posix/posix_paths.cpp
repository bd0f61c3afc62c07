#include "platform/posix/posix_paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/ascii_case.h"
#include "platform/separators.h"

namespace quorvex::platform {

namespace {

// Lower-cased name -> real name, for one directory, and the directory's
// change times when it was read: a miss reads it again only after a change.
// The first look in a directory keeps only the name it sought.
struct Listing {
  std::unordered_map<std::string, std::string> names;
  timespec modified{};
  timespec changed{};
  bool whole = false;   // every name of the directory is held
  std::string sought;   // otherwise the one name looked for, lower-cased
};

// Keyed by the directory as resolved. A std::map frees every node on clear,
// so forgetting returns all the memory the cache took.
std::map<std::string, Listing> listings;

std::string LowerAsciiName(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The directory that holds the entries of a resolved prefix ("" is the
// working directory).
std::string DirectoryKey(const std::string& prefix) {
  if (prefix.empty()) return ".";
  if (prefix.size() > 1 && prefix.back() == '/') return prefix.substr(0, prefix.size() - 1);
  return prefix;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The change times of a directory; false when it cannot be read.
bool DirectoryTimes(const std::string& directory, timespec& modified, timespec& changed) {
  struct stat st;
  if (::stat(directory.c_str(), &st) != 0) return false;
  modified = st.st_mtim;
  changed = st.st_ctim;
  return true;
}

bool Unchanged(const Listing& listing, const std::string& directory) {
  timespec modified, changed;
  return DirectoryTimes(directory, modified, changed) && SameTime(modified, listing.modified) &&
         SameTime(changed, listing.changed);
}

void AddName(Listing& listing, const std::string& name) {
  auto [slot, inserted] = listing.names.emplace(LowerAsciiName(name), name);
  // Of names that differ only in case, the same one is chosen every time.
  if (!inserted && name < slot->second) slot->second = name;
}

bool SameIgnoringCase(std::string_view name, std::string_view lowerName) {
  if (name.size() != lowerName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (LowerAscii(name[i]) != lowerName[i]) return false;
  }
  return true;
}

// Every name, or only those that match the one sought (no name of the
// others is copied); false when the directory cannot be read to its end.
bool ReadListing(const std::string& directory, const std::string* sought, Listing& listing) {
  // The times go first: a change while the names are read makes them stale.
  if (!DirectoryTimes(directory, listing.modified, listing.changed)) return false;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return false;
  listing.whole = sought == nullptr;
  if (sought) listing.sought = *sought;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) break;
    if (!sought || SameIgnoringCase(entry->d_name, *sought)) AddName(listing, entry->d_name);
  }
  // The end of the listing leaves errno alone; a failed read sets it.
  const bool read = errno == 0;
  ::closedir(dir);
  return read;
}

const std::string* FindInListing(const Listing& listing, const std::string& lowerName) {
  const auto found = listing.names.find(lowerName);
  return found == listing.names.end() ? nullptr : &found->second;
}

// Whether the listing tells for certain that the name is not there.
bool KnownMissing(const Listing& listing, const std::string& lowerName, const std::string& directory) {
  return (listing.whole || listing.sought == lowerName) && Unchanged(listing, directory);
}

// The real name of a component that does not exist as written, or nullptr.
// A cached answer that no longer exists, or a miss in a directory that
// changed since it was read, reads the directory again. The first look in a
// directory seeks the one name, as the look for a journal that is not there
// does in an area of many messages; a look for another name then keeps every
// name, so an area whose files are named in the other case is read twice,
// not once a message.
const std::string* FindCaseInsensitive(const std::string& prefix, std::string_view component) {
  const std::string key = DirectoryKey(prefix);
  const std::string lowerName = LowerAsciiName(component);
  const auto cached = listings.find(key);
  const bool seenBefore = cached != listings.end();
  if (seenBefore) {
    const std::string* real = FindInListing(cached->second, lowerName);
    if (real && Exists(prefix + *real)) return real;
    if (!real && KnownMissing(cached->second, lowerName, key)) return nullptr;
  }
  Listing fresh;
  if (!ReadListing(key, seenBefore ? nullptr : &lowerName, fresh)) {
    listings.erase(key);
    return nullptr;
  }
  Listing& stored = listings[key] = std::move(fresh);
  return FindInListing(stored, lowerName);
}

// The length of the longest prefix ending in "/" whose directory exists as
// written; 0 when there is none.
std::size_t LongestExistingPrefix(const std::string& path) {
  for (std::size_t slash = path.rfind('/'); slash != std::string::npos; slash = path.rfind('/', slash - 1)) {
    if (slash == 0 || Exists(path.substr(0, slash))) return slash + 1;
  }
  return 0;
}

bool IsPlainName(std::string_view component) { return !component.empty() && component != "." && component != ".."; }

}  // namespace

std::string WrittenPath(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (IsSeparator(c)) c = '/';
  }
  return result;
}

std::string ResolvePath(std::string_view path) {
  const std::string written = WrittenPath(path);
  if (written.empty() || Exists(written)) return written;

  // Start behind the longest directory prefix that exists as written; the
  // component after it is known not to.
  std::size_t start = LongestExistingPrefix(written);
  std::string resolved = written.substr(0, start);
  bool checkWritten = false;
  bool missing = false;  // once a directory is missing, nothing below it can be found
  for (;;) {
    const std::size_t end = std::min(written.find('/', start), written.size());
    const std::string_view component = std::string_view(written).substr(start, end - start);
    if (!missing && IsPlainName(component) && !(checkWritten && Exists(resolved + std::string(component)))) {
      const std::string* real = FindCaseInsensitive(resolved, component);
      missing = real == nullptr;
      resolved += real ? std::string_view(*real) : component;
    } else {
      resolved += component;
    }
    if (end == written.size()) break;
    resolved += '/';
    start = end + 1;
    checkWritten = true;
  }
  return resolved;
}

std::string ContainingDirectory(const std::string& resolved) {
  const std::size_t slash = resolved.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : resolved.substr(0, slash);
}

std::string_view LastComponent(std::string_view resolved) {
  const std::size_t slash = resolved.rfind('/');
  return slash == std::string_view::npos ? resolved : resolved.substr(slash + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string AbsoluteResolvedPath(std::string_view path) {
  std::string resolved = ResolvePath(path);
  if (!resolved.empty() && resolved.front() == '/') return resolved;
  char* current = ::getcwd(nullptr, 0);
  if (!current) return resolved;
  std::string absolute = current;
  std::free(current);
  if (absolute.back() != '/') absolute += '/';
  return absolute + resolved;
}

void ForgetDirectoryListings() { listings.clear(); }

void NoteDirectoryChanged(std::string_view resolvedPath) {
  const std::size_t slash = resolvedPath.rfind('/');
  const std::string directory = slash == std::string_view::npos ? std::string() : std::string(resolvedPath.substr(0, slash + 1));
  listings.erase(DirectoryKey(directory));
}

}  // namespace quorvex::platform
