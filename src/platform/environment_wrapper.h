/*
 * Forwards the whole Environment interface to a target held by reference, passing arguments,
 * results and errors through unchanged. A subclass overrides the calls it wants to change and
 * reaches the real behaviour through target(). The target may itself be a wrapper, so several can
 * be stacked, and the outermost override then sees a call first.
 */
#pragma once
// An environment that hands every call to another one: the base of test
// environments that change a few calls and leave the rest to the system.

#include "platform/environment.h"

namespace quorvex::platform {

// A pure virtual function added to Environment needs a forwarder here too, or this class and the
// subclasses that do not define it become abstract.
class EnvironmentWrapper : public Environment {
 public:
  // The target is not owned: it must outlive the wrapper, and destroying the wrapper leaves it
  // alone.
  explicit EnvironmentWrapper(Environment& target) : target_(target) {}
  Environment& target() const { return target_; }

  SystemError OpenFile(std::string_view path, int mode, std::uint16_t accessCode,
                       std::unique_ptr<File>& file) override {
    return target_.OpenFile(path, mode, accessCode, file);
  }
  SystemError PathAttributes(std::string_view path, std::uint32_t& attributes) override {
    return target_.PathAttributes(path, attributes);
  }
  bool MayAccess(std::string_view path, Access access) override { return target_.MayAccess(path, access); }
  PathState LookUpFile(std::string_view path, FileIdentity& identity) override {
    return target_.LookUpFile(path, identity);
  }
  SystemError RemoveFile(std::string_view path) override { return target_.RemoveFile(path); }
  SystemError MakeDirectory(std::string_view path) override { return target_.MakeDirectory(path); }
  SystemError RenameNoReplace(std::string_view from, std::string_view to) override {
    return target_.RenameNoReplace(from, to);
  }
  SystemError LinkNoReplace(std::string_view from, std::string_view to) override {
    return target_.LinkNoReplace(from, to);
  }
  SystemError SyncDirectoryOf(std::string_view path) override { return target_.SyncDirectoryOf(path); }
  SystemError ListDirectory(std::string_view pattern, std::vector<DirectoryEntry>& entries) override {
    return target_.ListDirectory(pattern, entries);
  }
  SystemError EntryDetails(std::string_view path, DirectoryEntry& entry) override {
    return target_.EntryDetails(path, entry);
  }
  // The target fills the caller's pointer directly, so the caller owns the lock and the wrapper
  // keeps no share in it.
  SystemError TryLockDirectory(std::string_view directory, std::unique_ptr<HeldLock>& lock) override {
    return target_.TryLockDirectory(directory, lock);
  }
  std::string AbsolutePath(std::string_view path) override { return target_.AbsolutePath(path); }
  void ForgetCachedListings() override { target_.ForgetCachedListings(); }

  ClockReading Now() override { return target_.Now(); }
  // Runs entirely in the target, so a subclass that overrides only Now does not affect this wait.
  void AwaitNextHundredth() override { target_.AwaitNextHundredth(); }
  std::chrono::steady_clock::time_point SteadyNow() override { return target_.SteadyNow(); }
  // Sleeps in the target's time; a subclass that makes up SteadyNow has to override this as well
  // if a pause is to move its time on.
  void SleepFor(std::chrono::milliseconds duration) override { target_.SleepFor(duration); }

  void ConsoleWrite(std::string_view text) override { target_.ConsoleWrite(text); }
  void OpenClosedStandardStreams() override { target_.OpenClosedStandardStreams(); }
  void InstallSignalPolicy() override { target_.InstallSignalPolicy(); }
  // Hold and release have to reach the same target, so an override that swallows one must swallow
  // the other.
  void HoldTermination() override { target_.HoldTermination(); }
  void ReleaseTermination() override { target_.ReleaseTermination(); }
  std::int64_t HeapBytesInUse() override { return target_.HeapBytesInUse(); }

 private:
  Environment& target_;
};

}  // namespace quorvex::platform
