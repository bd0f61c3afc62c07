#pragma once
// Directory search in the system's terms: name, attributes, packed time and
// size of each entry found.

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

  ShortString name;
  std::uint32_t attr = 0;
  std::uint32_t time = 0;
  std::uint32_t size = 0;

 private:
  bool Take(bool found);
  platform::DirectorySearch search_;
  platform::DirectoryEntry entry_;
};

}  // namespace quorvex
