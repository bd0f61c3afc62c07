#pragma once
// An open file of the operating system, without any buffer: whole
// transfers at stated offsets, its size, its identity and the tossers' lock
// on its first byte. The buffering every file is read and written through
// sits above it (fido/buffered_file.h), so a platform supplies these calls
// and nothing more.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/system_error.h"

namespace quorvex::platform {

// Open modes; any other value fails the open.
inline constexpr int kModeCreate = 1;     // create, or empty an existing file; read and write
inline constexpr int kModeReadWrite = 2;  // existing file, read and write
inline constexpr int kModeReadOnly = 3;   // existing file, read only
inline constexpr int kModeWriteOnly = 4;  // existing file, write only
inline constexpr int kModeCreateNew = 5;  // create a file that must not exist yet; read and write

// Which file a name leads to. Another program may put a file under the
// name of one held open (a copy renamed over it); the name then leads to
// another file than the one held.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

class File {
 public:
  virtual ~File() = default;  // closes the file, and so lets its lock go

  // Up to count bytes from the offset on; fewer only at the end of the file.
  virtual SystemError ReadAt(std::int64_t offset, void* out, std::size_t count, std::size_t& got) = 0;
  // All count bytes at the offset, or a failure.
  virtual SystemError WriteAt(std::int64_t offset, const void* in, std::size_t count) = 0;
  virtual SystemError Size(std::int64_t& size) = 0;
  // The file ends at size.
  virtual SystemError Truncate(std::int64_t size) = 0;
  // What was written is on the disk.
  virtual SystemError Sync() = 0;
  // Closes now; the file and its lock are let go even when this fails.
  virtual SystemError Close() = 0;
  virtual SystemError Identity(FileIdentity& identity) = 0;
  // One try for the lock the tossers take on byte 0 of a Squish or JAM base
  // file, through this very file: on a system whose locks are mandatory, a
  // lock of another handle would refuse this one its own reads.
  // kErrorLockViolation while another holder has it. Held until the close.
  virtual SystemError TryLockFirstByte() = 0;
  // The path as the system found the file, letter case and all.
  virtual const std::string& Path() const = 0;
};

}  // namespace quorvex::platform
