/*
 * FindFirst takes the whole listing into memory, FindNext steps through it, skipping what the mask
 * refuses, and Details looks up the rest about an entry on request.
 */
#include "fido/file_finder.h"

#include "platform/environment.h"
#include "platform/separators.h"

namespace quorvex {

bool FileFinder::FindFirst(std::string_view path, std::uint16_t attributes) {
  FindClose();
  mask_ = attributes;
  directory_ = path.substr(0, platform::NameStart(path));
  failed_ = platform::CurrentEnvironment().ListDirectory(path, entries_) != 0;
  return FindNext();
}

bool FileFinder::FindNext() {
  while (next_ < entries_.size()) {
    const platform::DirectoryEntry& entry = entries_[next_++];
    if (!platform::AdmittedByMask(entry.attributes, mask_)) continue;
    // A copy, so Details can fill it in and it outlives the listing.
    found_ = entry;
    name = ShortString(entry.name);
    return true;
  }
  return false;
}

void FileFinder::FindClose() {
  failed_ = false;
  // Swapping with an empty vector gives the memory back, which clear() would not.
  std::vector<platform::DirectoryEntry>().swap(entries_);
  directory_.clear();
  directory_.shrink_to_fit();
  next_ = 0;
}

const platform::DirectoryEntry& FileFinder::Details() {
  // Needs directory_, so details must first be asked for before FindClose clears it.
  if (!found_.detailed) platform::CurrentEnvironment().EntryDetails(directory_ + found_.name, found_);
  return found_;
}

}  // namespace quorvex
