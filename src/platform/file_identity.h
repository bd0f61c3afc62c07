#pragma once
// Which file a name leads to: the device and inode behind an open descriptor
// or a path. Another program may replace a file under its name (a copy
// renamed over it); the name then leads to another file than the one held
// open.

#include <cstdint>
#include <string_view>

namespace quorvex::platform {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

enum class PathState {
  kPresent,  // the name leads to a file
  kAbsent,   // its directory is there and holds no such name
  kUnknown,  // the directory cannot be looked into, or the look failed
};

// The file under the path (both separators, any letter case); its identity
// is filled when it is present.
PathState LookUpFile(std::string_view path, FileIdentity& identity);
// The file an open descriptor refers to; false when it cannot be asked.
bool IdentityOfDescriptor(int fd, FileIdentity& identity);

}  // namespace quorvex::platform
