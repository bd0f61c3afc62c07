#pragma once
// Directory search in the system's terms: FindFirst lists the entries of a
// path's directory that its DOS wildcards match and the attribute mask
// admits, in the order the system lists them, as DOS does; the name of each
// entry found, and its attributes, packed time and size, which are looked
// up only when asked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fido/short_string.h"
#include "platform/directory_entry.h"

namespace quorvex {

class FileFinder {
 public:
  bool FindFirst(std::string_view path, std::uint16_t attributes);
  bool FindNext();
  void FindClose();
  // Whether the search could not read the listing (a directory missing or
  // refused, no descriptor left, a failing disk), so that what it did not
  // find may still be there; asked before FindClose.
  bool Failed() const { return failed_; }

  // Of the entry found last.
  ShortString name;
  std::uint32_t Attr() { return Details().attributes; }
  std::uint32_t Time() { return Details().dosTime; }
  std::uint32_t Size() { return Details().size; }

 private:
  const platform::DirectoryEntry& Details();

  std::string directory_;  // as the path gave it, "" or ending in a separator
  std::vector<platform::DirectoryEntry> entries_;
  std::size_t next_ = 0;
  platform::DirectoryEntry found_;  // found last
  std::uint32_t mask_ = 0;
  bool failed_ = false;
};

}  // namespace quorvex
