#pragma once
// The environment of a POSIX system. Its calls are defined beside the
// concepts they serve: files (posix_file.cpp), the file system
// (posix_file_system.cpp), directory listings (posix_listing.cpp), the
// directory lock (posix_directory_lock.cpp), the clock (posix_clock.cpp),
// the console (posix_console.cpp) and the process (posix_process.cpp).

#include "platform/environment.h"

namespace quorvex::platform {

class PosixEnvironment final : public Environment {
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
