#include "fido/file_finder.h"

namespace quorvex {

bool FileFinder::FindFirst(std::string_view path, std::uint16_t attributes) {
  return Take(search_.First(path, attributes, entry_));
}

bool FileFinder::FindNext() { return Take(search_.Next(entry_)); }

void FileFinder::FindClose() { search_.Close(); }

bool FileFinder::Take(bool found) {
  if (found) {
    name = ShortString(entry_.name);
    detailed_ = false;
  }
  return found;
}

const platform::DirectoryEntry& FileFinder::Details() {
  if (!detailed_) detailed_ = search_.Details(entry_);
  return entry_;
}

}  // namespace quorvex
