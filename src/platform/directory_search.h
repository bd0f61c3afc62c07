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

struct DirectoryEntry {
  std::string name;          // as stored on the file system
  std::uint32_t attributes;  // kAttr* bits of file_system.h
  std::uint32_t dosTime;     // DOS packed date and time of the last change
  std::uint32_t size;        // bytes, cut to 32 bits
};

class DirectorySearch {
 public:
  // Lists the directory of the pattern; false when nothing matches.
  bool First(std::string_view pattern, std::uint32_t attributeMask, DirectoryEntry& entry);
  bool Next(DirectoryEntry& entry);
  void Close();

 private:
  void ListMatches(std::string_view namePattern);

  std::string directory_;           // resolved, "" or ending in "/"
  std::vector<std::string> names_;  // matching names, looked at by Next
  std::size_t next_ = 0;
  std::uint32_t mask_ = 0;
};

// True when name matches the DOS wildcard pattern, ignoring ASCII case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace quorvex::platform
