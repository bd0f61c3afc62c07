#pragma once
// Directory search with DOS wildcards: '*' and '?' matched case-insensitively
// in the last component of the pattern, "*.*" matching every name. An
// ordinary file, read-only or not, is always admitted; a directory, a hidden
// entry (a name beginning with "." other than "." and "..") or a system entry
// only when its bit is in the mask.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::platform {

// The search decides from the directory listing alone whether an entry is
// admitted; the rest of what an entry carries (the read-only bit, the time
// and the size) costs a stat, taken only when asked for with Details.
struct DirectoryEntry {
  std::string name;          // as stored on the file system
  std::uint32_t attributes;  // kAttr* bits of file_system.h
  std::uint32_t dosTime;     // DOS packed date and time of the last change
  std::uint32_t size;        // bytes, cut to 32 bits
};

class DirectorySearch {
 public:
  // Lists the directory of the pattern; false when nothing matches. The
  // entry's name and type attributes are filled, its details are not.
  bool First(std::string_view pattern, std::uint32_t attributeMask, DirectoryEntry& entry);
  // Whether the last First could not read the listing (a directory that is
  // missing or refused, too many open files, a failing disk): it found
  // nothing, or not everything, for that reason and not for want of names.
  bool Failed() const { return failed_; }
  bool Next(DirectoryEntry& entry);
  // All attributes, the time and the size of the entry found last; false
  // when it is gone meanwhile.
  bool Details(DirectoryEntry& entry) const;
  void Close();

 private:
  struct Candidate {
    std::string name;
    unsigned char type;  // as the listing gives it (DT_REG, DT_DIR, ...)
  };
  void ListMatches(std::string_view namePattern);
  // The type attributes of a candidate, from the listing where it tells.
  bool TypeAttributes(const Candidate& candidate, std::uint32_t& attributes) const;

  std::string directory_;             // resolved, "" or ending in "/"
  std::vector<Candidate> candidates_;  // matching names, looked at by Next
  std::size_t next_ = 0;
  std::uint32_t mask_ = 0;
  bool failed_ = false;
};

// True when name matches the DOS wildcard pattern, ignoring ASCII case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace quorvex::platform
