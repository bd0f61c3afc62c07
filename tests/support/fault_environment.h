#pragma once
// The fault environment of the tests, over the environment current when it
// is made, while it lives. It fails what it is told to, the way a full or
// failing disk, a refused rename or a file system without some call would:
// the n-th call of a kind fails, once or from then on. It stops a run dead
// before its n-th change to the file system, as SIGKILL stops it: every
// call from there on fails, so nothing more reaches the disk. And it models
// a crash of the whole system: what was not made durable is lost.
//
// The crash model, once tracking is on: the bytes of a file written or cut
// since its last sync go back to what they were then, and the entries made
// or renamed in a directory since its last sync are undone (a file made
// goes, a rename is taken back). A removal counts at once.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/scoped_environment.h"

namespace quorvex::testing {

class FaultyFile;

// The kinds of call. A file's calls go by the path it was opened by.
enum class Call {
  kOpen, kRead, kWrite, kSize, kTruncate, kSync, kClose, kIdentity, kLock,
  kAttributes, kLookUp, kRemove, kMakeDirectory, kRename, kLink, kSyncDirectory, kList, kDetails, kLockDirectory,
};
inline constexpr std::size_t kCallKinds = 19;
const char* NameOf(Call call);

struct Faults {
  Call call = Call::kWrite;
  int nth = 0;             // the call that fails, counted from 1; 0: none
  bool fromThenOn = true;  // every later call of the kind fails too
  // Only calls on paths that end so count and fail; empty: every path.
  std::string pathSuffix{};
  // The code the call fails with; 0: a failing device's.
  platform::SystemError error = 0;
  bool shortRead = false;  // a failing read delivers half of what it was asked, and no error
  // A failing write meets a full disk: one that would make the file longer
  // writes what lies inside its size and fails; any other succeeds.
  bool diskFull = false;
};
// How test names and failures show the faults.
void PrintTo(const Faults& faults, std::ostream* os);

class FaultEnvironment : public ScopedEnvironment {
 public:
  explicit FaultEnvironment(Faults faults = {}) : faults_(std::move(faults)) {}
  ~FaultEnvironment() override;

  // The faults may change between calls; the counts go on.
  void SetFaults(Faults faults) { faults_ = std::move(faults); }
  // Runs at every counted call, before it is made, with the number of that
  // call of its kind and its path.
  std::function<void(Call call, int nth, std::string_view path)> onCall;
  // The calls of a kind so far, and the bytes the files read and wrote.
  int Calls(Call call) const { return calls_[static_cast<std::size_t>(call)]; }
  std::int64_t BytesRead() const { return bytesRead_; }
  std::int64_t BytesWritten() const { return bytesWritten_; }

  // Every call fails from the n-th change on (counted from 1): a file made,
  // written, cut, synced or closed, a removal, a directory, a rename, a
  // link, a directory sync.
  void StopAt(int change) { stopAt_ = change; }
  bool Stopped() const { return stopped_; }
  int Changes() const { return changes_; }

  // From now on, remembers what a crash would lose.
  void TrackDurability() { tracking_ = true; }
  // The crash: everything not made durable is lost, on the disk itself.
  void Crash();

  // The calls, counted and failed as the faults say.
  platform::SystemError OpenFile(std::string_view path, int mode, std::uint16_t accessCode,
                                 std::unique_ptr<platform::File>& file) override;
  platform::SystemError PathAttributes(std::string_view path, std::uint32_t& attributes) override;
  bool MayAccess(std::string_view path, platform::Access access) override;
  platform::PathState LookUpFile(std::string_view path, platform::FileIdentity& identity) override;
  platform::SystemError RemoveFile(std::string_view path) override;
  platform::SystemError MakeDirectory(std::string_view path) override;
  platform::SystemError RenameNoReplace(std::string_view from, std::string_view to) override;
  platform::SystemError LinkNoReplace(std::string_view from, std::string_view to) override;
  platform::SystemError SyncDirectoryOf(std::string_view path) override;
  platform::SystemError ListDirectory(std::string_view pattern,
                                      std::vector<platform::DirectoryEntry>& entries) override;
  platform::SystemError EntryDetails(std::string_view path, platform::DirectoryEntry& entry) override;
  platform::SystemError TryLockDirectory(std::string_view directory,
                                         std::unique_ptr<platform::HeldLock>& lock) override;

 private:
  friend class FaultyFile;
  // A file written or cut since its last sync, and what it held then.
  struct Unsynced {
    std::string path;
    std::string durable;
  };
  // An entry made or renamed since its directory's last sync.
  struct PendingEntry {
    std::string directory;
    std::string from;  // empty for an entry made
    std::string to;
  };

  // Counts the call on the path (or the other, for a rename or a link); the
  // code it fails with, or 0.
  platform::SystemError Strike(Call call, std::string_view path, std::string_view other = {});
  platform::SystemError StrikeOpen(std::string_view path, bool makes);
  bool DiskFull() const { return faults_.diskFull; }
  bool ShortRead() const { return faults_.shortRead; }
  void CountRead(std::size_t bytes) { bytesRead_ += static_cast<std::int64_t>(bytes); }
  void CountWritten(std::size_t bytes) { bytesWritten_ += static_cast<std::int64_t>(bytes); }
  // The crash model: the file at the path is about to change; it was made;
  // it is durable; a name went or moved.
  void BeforeContentChange(const platform::FileIdentity& identity, const std::string& path);
  void NoteMade(std::string_view path);
  void NoteSynced(const platform::FileIdentity& identity) { unsynced_.erase(identity); }
  void NoteRemoved(std::string_view path);
  void NoteRenamed(std::string_view from, std::string_view to);
  std::string Absolute(std::string_view path) { return target().AbsolutePath(path); }

  Faults faults_;
  std::array<int, kCallKinds> calls_ = {};
  std::int64_t bytesRead_ = 0;
  std::int64_t bytesWritten_ = 0;
  int stopAt_ = 0;
  int changes_ = 0;
  bool stopped_ = false;
  bool tracking_ = false;
  struct IdentityOrder {
    bool operator()(const platform::FileIdentity& a, const platform::FileIdentity& b) const {
      return a.device != b.device ? a.device < b.device : a.inode < b.inode;
    }
  };
  std::map<platform::FileIdentity, Unsynced, IdentityOrder> unsynced_;
  std::vector<PendingEntry> pending_;
  // Files still open, let go when the environment goes before them.
  std::vector<FaultyFile*> openFiles_;
};

}  // namespace quorvex::testing
