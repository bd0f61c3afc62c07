/*
 * Finds directory entries by a DOS pattern in two stages. First gathers candidate names, from a
 * listing when the last component has a wildcard and from the path resolver otherwise, and Next
 * then walks them, working out the kind of each and dropping what the mask does not admit. Details
 * runs stat on an entry when a caller wants its time, size and read-only bit. It joins the entry's
 * name to the directory First stored, so it must come before Close or another First.
 */
#include "platform/directory_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>

#include "platform/ascii_case.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace quorvex::platform {

namespace {

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// The DOS packed form of a local time: date in the high word, time in the
// low one, seconds halved. Times outside 1980..2107 are held at the ends.
std::uint32_t DosPackedTime(std::time_t seconds) {
  std::tm local{};
  // A time that cannot be converted packs to 0, which is not a valid DOS date.
  if (!::localtime_r(&seconds, &local)) return 0;
  const int year = local.tm_year + 1900;
  // 1 January 1980 at midnight, 0x00210000: month and day count from 1, so the earliest date is
  // not zero.
  if (year < 1980) return (1u << 5 | 1u) << 16;
  // 31 December 2107, 23:59:58; the 29 is the halved seconds.
  if (year > 2107) return (127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u);
  const auto date = static_cast<std::uint32_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  // 13:45:31 packs as 13, 45 and 15, which is 0x6DAF; the odd second is lost.
  const auto time = static_cast<std::uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  return date << 16 | time;
}

void TakeDetails(const struct stat& st, DirectoryEntry& entry) {
  entry.attributes = FileAttributes(entry.name, st);
  entry.dosTime = DosPackedTime(st.st_mtime);
  constexpr auto kMaxSize = std::numeric_limits<std::uint32_t>::max();
  // Held at the largest 32-bit value, since a plain cast would make a file of 4 GiB look empty.
  entry.size = st.st_size > static_cast<off_t>(kMaxSize) ? kMaxSize : static_cast<std::uint32_t>(st.st_size);
}

std::size_t NameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Needed as a case of its own: matched literally, the pattern would miss names without a dot,
  // such as README.
  if (pattern == "*.*") return true;
  // Greedy match with one step back to the last '*': linear in practice.
  std::size_t p = 0, n = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      // Lets the last '*' take one more character and tries again behind it. With "*.msg" and
      // "1.2.msg" the first dot matches but '2' is not 'm', so the match resumes at '2' and
      // succeeds from the second dot.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool DirectorySearch::First(std::string_view pattern, std::uint32_t attributeMask, DirectoryEntry& entry) {
  Close();
  mask_ = attributeMask;
  const std::size_t nameStart = NameStart(pattern);
  const std::string_view namePattern = pattern.substr(nameStart);
  // A pattern ending in a separator names no entry.
  if (namePattern.empty()) return false;
  if (!HasWildcard(namePattern)) {
    // One name: found through the resolver, without listing the directory.
    const std::string resolved = ResolvePath(pattern);
    const std::size_t realStart = NameStart(resolved);
    directory_ = resolved.substr(0, realStart);
    // DT_UNKNOWN makes TypeAttributes run stat, so a name that does not exist is dropped in Next.
    candidates_.push_back({resolved.substr(realStart), DT_UNKNOWN});
  } else {
    directory_ = ResolvePath(pattern.substr(0, nameStart));
    ListMatches(namePattern);
  }
  return Next(entry);
}

void DirectorySearch::ListMatches(std::string_view namePattern) {
  DIR* dir = ::opendir(directory_.empty() ? "." : directory_.c_str());
  if (!dir) {
    failed_ = true;
    return;
  }
  for (;;) {
    // Cleared before each read, because readdir returns null both at the end and on failure, and
    // only errno tells them apart.
    errno = 0;
    const dirent* found = ::readdir(dir);
    if (!found) break;
    if (WildcardMatch(namePattern, found->d_name)) candidates_.push_back({found->d_name, found->d_type});
  }
  // The end of the listing leaves errno alone; a failed read sets it.
  failed_ = errno != 0;
  ::closedir(dir);
  // Directory order is arbitrary on Linux; name order makes runs repeatable.
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.name < b.name; });
}

bool DirectorySearch::TypeAttributes(const Candidate& candidate, std::uint32_t& attributes) const {
  switch (candidate.type) {
    case DT_REG: attributes = kAttrArchive; break;
    case DT_DIR: attributes = kAttrDirectory; break;
    case DT_LNK:
    case DT_UNKNOWN: {
      // The listing does not tell what the name leads to.
      struct stat st;
      // A link that leads nowhere, or a name removed since the listing, is skipped by Next.
      if (::stat((directory_ + candidate.name).c_str(), &st) != 0) return false;
      // The read-only bit is taken out so that entries look the same whether their kind came from
      // stat or from the listing, which does not tell it.
      attributes = FileAttributes(candidate.name, st) & ~kAttrReadOnly;
      return true;
    }
    default: attributes = kAttrSystem; break;
  }
  attributes |= NameAttributes(candidate.name);
  return true;
}

bool DirectorySearch::Next(DirectoryEntry& entry) {
  while (next_ < candidates_.size()) {
    const Candidate& candidate = candidates_[next_++];
    std::uint32_t attributes = 0;
    // A directory named ".git" has the bits 0x12, so a mask of 0x10 alone skips it and 0x12 admits
    // it.
    if (!TypeAttributes(candidate, attributes) || !AdmittedByMask(attributes, mask_)) continue;
    entry = DirectoryEntry{candidate.name, attributes, 0, 0};
    return true;
  }
  return false;
}

bool DirectorySearch::Details(DirectoryEntry& entry) const {
  struct stat st;
  if (::stat((directory_ + entry.name).c_str(), &st) != 0) return false;
  TakeDetails(st, entry);
  return true;
}

void DirectorySearch::Close() {
  failed_ = false;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<Candidate>().swap(candidates_);
  directory_.clear();
  directory_.shrink_to_fit();
  next_ = 0;
}

}  // namespace quorvex::platform
