#pragma once
// Directory search in the system's terms: the name of each entry found, and
// its attributes, packed time and size, which are looked up only when asked.

#include <cstdint>
#include <string_view>

#include "fido/short_string.h"
#include "platform/directory_search.h"

namespace quorvex {

class FileFinder {
 public:
  virtual ~FileFinder() = default;
  virtual bool FindFirst(std::string_view path, std::uint16_t attributes);
  virtual bool FindNext();
  virtual void FindClose();
  // Whether the search could not read the listing, so that what it did not
  // find may still be there; asked before FindClose.
  virtual bool Failed() const { return search_.Failed(); }

  // Of the entry found last.
  ShortString name;
  std::uint32_t Attr() { return Details().attributes; }
  std::uint32_t Time() { return Details().dosTime; }
  std::uint32_t Size() { return Details().size; }

 private:
  bool Take(bool found);
  const platform::DirectoryEntry& Details();

  platform::DirectorySearch search_;
  platform::DirectoryEntry entry_;
  bool detailed_ = false;
};

}  // namespace quorvex
