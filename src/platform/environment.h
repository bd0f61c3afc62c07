#pragma once
// Every call the program makes to the operating system goes through one
// Environment: files and the directory entries that name them, the locks
// that keep other programs off an area, the clock, the console, the signals
// and the heap figure. SystemEnvironment() is the operating system's own;
// it is the current one unless a test installed another, typically a
// wrapper over it (environment_wrapper.h) that fails calls, crashes,
// captures the console or sets the clock.
//
// A path takes "\\" and "/" alike, and a name that does not exist as
// written is found whatever its letter case, as on the case-insensitive
// DOS, OS/2 and Windows file systems. A failure answers a SystemError.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/directory_entry.h"
#include "platform/file.h"
#include "platform/system_error.h"

namespace quorvex::platform {

enum class PathState {
  kPresent,  // the name leads to a file
  kAbsent,   // its directory is there and holds no such name
  kUnknown,  // the directory cannot be looked into, or the look failed
};

// What a process means to do with a path, asked without doing it.
enum class Access {
  ReadWrite,          // open a file for reading and writing
  CreateInDirectory,  // create and rename files in a directory
};

// A lock held until the object goes.
class HeldLock {
 public:
  virtual ~HeldLock() = default;
};

class Environment {
 public:
  virtual ~Environment() = default;

  // Opens a file in an open mode of file.h. The access code is the DOS one
  // of the build profile (0x3D42 and so on); its share bits tell whether
  // other programs may open the file meanwhile, where the system has share
  // modes. A file opened read-only must be an ordinary file: a directory, a
  // pipe or a device is refused (kErrorAccessDenied), and never waited for.
  virtual SystemError OpenFile(std::string_view path, int mode, std::uint16_t accessCode,
                               std::unique_ptr<File>& file) = 0;
  // Every attribute bit of a file or a directory.
  virtual SystemError PathAttributes(std::string_view path, std::uint32_t& attributes) = 0;
  // Whether this process may, by its permissions and the file system's (one
  // mounted read-only refuses every write).
  virtual bool MayAccess(std::string_view path, Access access) = 0;
  // The identity is filled when the file is present.
  virtual PathState LookUpFile(std::string_view path, FileIdentity& identity) = 0;
  virtual SystemError RemoveFile(std::string_view path) = 0;
  // One directory; kErrorAlreadyExists when the name is taken.
  virtual SystemError MakeDirectory(std::string_view path) = 0;
  // The file at from gets the name to, never replacing a file that has it
  // (kErrorAlreadyExists); kErrorNotSupported where the file system cannot
  // rename so, and a second name and a removal have to do instead.
  virtual SystemError RenameNoReplace(std::string_view from, std::string_view to) = 0;
  // A second name for the file at from, never replacing a file.
  virtual SystemError LinkNoReplace(std::string_view from, std::string_view to) = 0;
  // The entries made, renamed and removed in the directory that holds the
  // path are on the disk.
  virtual SystemError SyncDirectoryOf(std::string_view path) = 0;
  // The entries of the pattern's directory whose names match its last
  // component (wildcard.h), each with the bits of its kind; a pattern
  // without a wildcard finds the one name. An error only when the directory
  // cannot be read (missing, refused, failing): a search that matches
  // nothing is none.
  virtual SystemError ListDirectory(std::string_view pattern, std::vector<DirectoryEntry>& entries) = 0;
  // Every attribute, the time and the size of the entry at the path.
  virtual SystemError EntryDetails(std::string_view path, DirectoryEntry& entry) = 0;
  // One try for the lock that keeps a second run off a *.MSG directory; no
  // tosser knows it. kErrorLockViolation while another holder has it.
  virtual SystemError TryLockDirectory(std::string_view directory, std::unique_ptr<HeldLock>& lock) = 0;
  // The path as found, made absolute against the working directory, so
  // another run started elsewhere finds the same file by it.
  virtual std::string AbsolutePath(std::string_view path) = 0;
  // Lets go of what the environment keeps of the file system (directory
  // listings), so a run can release all it took.
  virtual void ForgetCachedListings() = 0;

  // The local date and time.
  virtual ClockReading Now() = 0;
  // Waits, without spinning, until a reading may differ from the last one.
  virtual void AwaitNextHundredth() = 0;
  // A clock that only moves on, and a pause, for waits of a given length.
  virtual std::chrono::steady_clock::time_point SteadyNow() = 0;
  virtual void SleepFor(std::chrono::milliseconds duration) = 0;

  // Raw bytes to standard output, untranslated, at once; a closed or broken
  // output drops them. Nothing is ever written to standard error.
  virtual void ConsoleWrite(std::string_view text) = 0;
  // Standard input, output and error that a scheduler left closed are
  // opened on the null device, so no file the run opens can take their
  // place and receive the console log.
  virtual void OpenClosedStandardStreams() = 0;
  // A closed standard output or a file-size limit never ends a run.
  virtual void InstallSignalPolicy() = 0;
  // Termination (Ctrl-C, a kill, a hangup) is held off from the first call
  // to the second, and honoured then. The calls do not nest.
  virtual void HoldTermination() = 0;
  virtual void ReleaseTermination() = 0;
  // Live bytes of dynamic memory.
  virtual std::int64_t HeapBytesInUse() = 0;
};

// The operating system's environment.
Environment& SystemEnvironment();
// The environment every caller uses.
Environment& CurrentEnvironment();
// Installs an environment for every caller (nullptr: the system's). Not owned.
void InstallEnvironment(Environment* environment);

}  // namespace quorvex::platform
