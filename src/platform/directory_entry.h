#pragma once
// An entry of a directory as a DOS search finds it: its long name, its
// attribute bits, its DOS packed time and its size.

#include <cstdint>
#include <string>

namespace quorvex::platform {

// Attribute bits.
inline constexpr std::uint32_t kAttrReadOnly = 0x01;
inline constexpr std::uint32_t kAttrHidden = 0x02;
inline constexpr std::uint32_t kAttrSystem = 0x04;  // a device, a pipe: nothing a base may open unasked
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrArchive = 0x20;  // an ordinary file

struct DirectoryEntry {
  std::string name;  // as stored on the file system
  // The bits of its kind (directory, ordinary file, system, hidden); with
  // its details, every bit.
  std::uint32_t attributes = 0;
  // With its details: the DOS packed date and time of the last change, and
  // the size in bytes, cut to 32 bits.
  std::uint32_t dosTime = 0;
  std::uint32_t size = 0;
  bool detailed = false;  // the details are filled
};

// Whether a search mask admits an entry: an ordinary file always, read-only
// or not, as the DOS search does; anything else only when each of its bits
// is asked for.
inline bool AdmittedByMask(std::uint32_t attributes, std::uint32_t mask) {
  return (attributes & ~(kAttrArchive | kAttrReadOnly) & ~mask) == 0;
}

}  // namespace quorvex::platform
