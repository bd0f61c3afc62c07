#pragma once
// The environment of a Windows system, through the Win32 API alone. Its
// calls are defined beside the concepts they serve: files
// (windows_file.cpp), the file system (windows_file_system.cpp), directory
// listings (windows_listing.cpp), the directory lock
// (windows_directory_lock.cpp), the clock (windows_clock.cpp), the console
// (windows_console.cpp) and the process (windows_process.cpp).
//
// Paths go to the system as written: it takes "\\" and "/" alike, finds a
// name whatever its letter case, and resolves drive letters and UNC names.

#include "platform/environment.h"

namespace quorvex::platform {

class WindowsEnvironment final : public Environment {
 public:
  SystemError OpenFile(std::string_view path, int mode, std::uint16_t accessCode,
                       std::unique_ptr<File>& file) override;
  SystemError PathAttributes(std::string_view path, std::uint32_t& attributes) override;
  bool MayAccess(std::string_view path, Access access) override;
  PathState LookUpFile(std::string_view path, FileIdentity& identity) override;
  SystemError RemoveFile(std::string_view path) override;
  SystemError MakeDirectory(std::string_view path) override;
  SystemError RenameNoReplace(std::string_view from, std::string_view to) override;
  SystemError LinkNoReplace(std::string_view from, std::string_view to) override;
  SystemError SyncDirectoryOf(std::string_view path) override;
  SystemError ListDirectory(std::string_view pattern, std::vector<DirectoryEntry>& entries) override;
  SystemError EntryDetails(std::string_view path, DirectoryEntry& entry) override;
  SystemError TryLockDirectory(std::string_view directory, std::unique_ptr<HeldLock>& lock) override;
  std::string AbsolutePath(std::string_view path) override;
  void ForgetCachedListings() override;

  ClockReading Now() override;
  void AwaitNextHundredth() override;
  std::chrono::steady_clock::time_point SteadyNow() override;
  void SleepFor(std::chrono::milliseconds duration) override;

  void ConsoleWrite(std::string_view text) override;
  void OpenClosedStandardStreams() override;
  void InstallSignalPolicy() override;
  void HoldTermination() override;
  void ReleaseTermination() override;
  std::int64_t HeapBytesInUse() override;
};

}  // namespace quorvex::platform
