/*
 * Puts a layer between the code under test and the environment below it, which counts file system
 * calls, makes chosen ones fail and can undo whatever was not synced. An overridden call goes to
 * Strike first and reaches target() only if that lets it through; opened files are wrapped in
 * FaultyFile, which reports back to the same counters. With tracking on, changes are recorded in
 * unsynced_ (old bytes) and pending_ (names), successful syncs take records out, and Crash plays
 * back the rest. Tracking must be turned on before the files concerned are opened, since a wrapper
 * learns its file's identity only at construction.
 */
#include "support/fault_environment.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace quorvex::testing {

using platform::FileIdentity;
using platform::SystemError;

namespace {

// Indexed by the value of Call, so the order must match the enum, and a new kind needs a name here
// and a higher kCallKinds.
constexpr const char* kCallNames[kCallKinds] = {
    "open", "read", "write", "size", "truncate", "fsync", "close", "identity", "lock", "attributes",
    "look-up", "removal", "directory", "rename", "link", "directory fsync", "listing", "details",
    "directory lock",
};

// kOpen is left out because only some modes make a file; StrikeOpen counts those itself.
bool IsChange(Call call) {
  switch (call) {
    case Call::kWrite:
    case Call::kTruncate:
    case Call::kSync:
    case Call::kClose:
    case Call::kRemove:
    case Call::kMakeDirectory:
    case Call::kRename:
    case Call::kLink:
    case Call::kSyncDirectory: return true;
    default: return false;
  }
}

// The trailing slash stays: "/a/b/c" gives "/a/b/". Without a slash, npos + 1 wraps to 0 and the
// result is empty.
std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Everything the file at the path holds now; empty when it cannot be read.
std::string ContentsOf(platform::Environment& environment, const std::string& path) {
  std::unique_ptr<platform::File> file;
  std::int64_t size = 0;
  if (environment.OpenFile(path, platform::kModeReadOnly, 0, file) || file->Size(size)) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t got = 0;
  file->ReadAt(0, bytes.data(), bytes.size(), got);
  // A read that fails or comes up short leaves only the bytes that were delivered.
  bytes.resize(got);
  return bytes;
}

void Rewrite(platform::Environment& environment, const std::string& path, const std::string& bytes) {
  std::unique_ptr<platform::File> file;
  if (environment.OpenFile(path, platform::kModeReadWrite, 0, file)) return;
  // Cut to nothing first, or a file that had grown would keep its tail behind the restored bytes.
  file->Truncate(0);
  file->WriteAt(0, bytes.data(), bytes.size());
  file->Sync();
}

}  // namespace

const char* NameOf(Call call) { return kCallNames[static_cast<std::size_t>(call)]; }

// A third write that fails along with all later ones, on paths ending in .sqd, prints as "write 3
// and later of *.sqd refused".
void PrintTo(const Faults& faults, std::ostream* os) {
  if (faults.nth == 0) {
    *os << "no faults";
    return;
  }
  *os << NameOf(faults.call) << " " << faults.nth << (faults.fromThenOn ? " and later" : " once")
      << (faults.shortRead ? ", short" : "") << (faults.diskFull ? ", disk full" : "")
      << (faults.pathSuffix.empty() ? "" : " of *" + faults.pathSuffix) << " refused";
  if (faults.error) *os << " with " << faults.error;
}

// A file of the fault environment: its calls are counted and failed there,
// and its changes remembered for the crash model.
class FaultyFile final : public platform::File {
 public:
  FaultyFile(std::unique_ptr<platform::File> file, FaultEnvironment& environment, std::string path)
      : file_(std::move(file)), environment_(&environment), path_(std::move(path)) {
    // While the environment lives, openFiles_ holds every living wrapper. The destructor takes
    // this one out again, so the environment never calls LetGo on a dead file.
    environment.openFiles_.push_back(this);
    if (environment.tracking_) file_->Identity(identity_);
  }
  ~FaultyFile() override {
    if (!environment_) return;
    std::vector<FaultyFile*>& open = environment_->openFiles_;
    open.erase(std::find(open.begin(), open.end(), this));
  }
  FaultyFile(const FaultyFile&) = delete;
  FaultyFile& operator=(const FaultyFile&) = delete;
  // The environment is gone: calls go straight to the file.
  void LetGo() { environment_ = nullptr; }

  SystemError ReadAt(std::int64_t offset, void* out, std::size_t count, std::size_t& got) override {
    got = 0;
    if (const SystemError error = Strike(Call::kRead)) {
      // A nonzero result from Strike means the environment is still there, so it is used without a
      // check. A stopped run gets the error even when short reads are asked for.
      if (!environment_->ShortRead() || environment_->Stopped()) return error;
      // A read of 512 bytes asks for 256 and reports success, so the caller has to notice from
      // got.
      count /= 2;
    }
    const SystemError error = file_->ReadAt(offset, out, count, got);
    if (environment_) environment_->CountRead(got);
    return error;
  }
  SystemError WriteAt(std::int64_t offset, const void* in, std::size_t count) override {
    if (const SystemError error = Strike(Call::kWrite)) {
      if (!environment_->DiskFull() || environment_->Stopped()) return error;
      std::int64_t size = 0;
      file_->Size(size);
      // With a file of 100 bytes, a write of 30 at 90 would end at 120: the 10 bytes inside are
      // written and the error returned. At offset 150 nothing is written. A write that ends within
      // the size falls through and succeeds.
      if (offset + static_cast<std::int64_t>(count) > size) {
        // What lies inside the file is written; the disk has no room for more.
        const std::int64_t inside = std::clamp<std::int64_t>(size - offset, 0, static_cast<std::int64_t>(count));
        BeforeChange();
        file_->WriteAt(offset, in, static_cast<std::size_t>(inside));
        return error;
      }
    }
    // Must come before the write, because the crash model reads the old bytes from the file
    // itself.
    BeforeChange();
    // Counts the bytes asked for, before the outcome is known; the part written on a full disk is
    // not counted.
    if (environment_) environment_->CountWritten(count);
    return file_->WriteAt(offset, in, count);
  }
  SystemError Size(std::int64_t& size) override {
    if (const SystemError error = Strike(Call::kSize)) return error;
    return file_->Size(size);
  }
  SystemError Truncate(std::int64_t size) override {
    if (const SystemError error = Strike(Call::kTruncate)) return error;
    BeforeChange();
    return file_->Truncate(size);
  }
  SystemError Sync() override {
    if (const SystemError error = Strike(Call::kSync)) return error;
    const SystemError error = file_->Sync();
    // Only a successful sync drops the remembered bytes. After a failed one a crash still takes
    // the file back to its last durable state.
    if (!error && environment_) environment_->NoteSynced(identity_);
    return error;
  }
  // The system lets go of the file, and its lock, whatever the close says.
  SystemError Close() override {
    // The real close runs before the fault is decided, so even a stopped run releases the file. An
    // injected error hides the real result. Closing makes nothing durable in the crash model.
    const SystemError closed = file_->Close();
    if (const SystemError error = Strike(Call::kClose)) return error;
    return closed;
  }
  SystemError Identity(FileIdentity& identity) override {
    if (const SystemError error = Strike(Call::kIdentity)) return error;
    return file_->Identity(identity);
  }
  SystemError TryLockFirstByte() override {
    if (const SystemError error = Strike(Call::kLock)) return error;
    return file_->TryLockFirstByte();
  }
  const std::string& Path() const override { return file_->Path(); }

 private:
  // Path suffixes are matched against the name used at opening, so a later rename does not change
  // which faults apply to the file.
  SystemError Strike(Call call) { return environment_ ? environment_->Strike(call, path_) : 0; }
  void BeforeChange() {
    if (environment_) environment_->BeforeContentChange(identity_, file_->Path());
  }

  std::unique_ptr<platform::File> file_;
  FaultEnvironment* environment_;
  std::string path_;  // as it was opened by
  FileIdentity identity_;
};

// Files may outlive the environment; without this their next call would go through a dangling
// pointer.
FaultEnvironment::~FaultEnvironment() {
  for (FaultyFile* file : openFiles_) file->LetGo();
}

SystemError FaultEnvironment::Strike(Call call, std::string_view path, std::string_view other) {
  // Changes are counted ahead of the suffix test and the faults, so changes on other paths and
  // refused ones count too. After StopAt(3) two changes go through and the third fails. The count
  // starts at 1, so a stopAt_ of 0 never stops.
  if (IsChange(call) && ++changes_ == stopAt_) stopped_ = true;
  if (stopped_) return platform::kErrorIoDevice;
  const std::string& suffix = faults_.pathSuffix;
  // A call on a path that does not match neither fails nor counts toward nth. A rename or link
  // matches if either of its names does.
  if (!suffix.empty() && !path.ends_with(suffix) && !other.ends_with(suffix)) return 0;
  const int n = ++calls_[static_cast<std::size_t>(call)];
  // The faults are read again after this hook, so one that calls SetFaults decides the fate of
  // this very call.
  if (onCall) onCall(call, n, path);
  if (faults_.nth == 0 || faults_.call != call) return 0;
  // With nth 2, call 1 passes; then either every later call fails or, without fromThenOn, call 2
  // alone.
  if (faults_.fromThenOn ? n < faults_.nth : n != faults_.nth) return 0;
  if (faults_.error) return faults_.error;
  return faults_.diskFull ? platform::kErrorDiskFull : platform::kErrorIoDevice;
}

// Making a file is a change; opening one that is there is not.
SystemError FaultEnvironment::StrikeOpen(std::string_view path, bool makes) {
  // Strike does not see kOpen as a change, so nothing is counted twice.
  if (makes && ++changes_ == stopAt_) stopped_ = true;
  return Strike(Call::kOpen, path);
}

SystemError FaultEnvironment::OpenFile(std::string_view path, int mode, std::uint16_t accessCode,
                                       std::unique_ptr<platform::File>& file) {
  file.reset();
  const bool makes = mode == platform::kModeCreate || mode == platform::kModeCreateNew;
  if (const SystemError error = StrikeOpen(path, makes)) return error;
  FileIdentity before;
  // Has to be asked before the open, after which the file would be there in either case. It goes
  // to target() directly, so the look-up is neither counted nor failed.
  const bool existed = makes && target().LookUpFile(path, before) == platform::PathState::kPresent;
  // Emptying a file that is there is a change of its bytes.
  if (existed && mode == platform::kModeCreate) BeforeContentChange(before, Absolute(path));
  std::unique_ptr<platform::File> opened;
  if (const SystemError error = target().OpenFile(path, mode, accessCode, opened)) return error;
  // Only a new name is noted; emptying an existing file leaves its directory entry as it was, and
  // just its bytes come back after a crash.
  if (makes && !existed) NoteMade(opened->Path());
  file = std::make_unique<FaultyFile>(std::move(opened), *this, std::string(path));
  return 0;
}

SystemError FaultEnvironment::PathAttributes(std::string_view path, std::uint32_t& attributes) {
  if (const SystemError error = Strike(Call::kAttributes, path)) return error;
  return target().PathAttributes(path, attributes);
}

bool FaultEnvironment::MayAccess(std::string_view path, platform::Access access) {
  // There is no error code to return, so a fault shows as access denied. These calls share their
  // count with PathAttributes.
  return Strike(Call::kAttributes, path) == 0 && target().MayAccess(path, access);
}

platform::PathState FaultEnvironment::LookUpFile(std::string_view path, FileIdentity& identity) {
  // A fault answers that the state is unknown, which is not the same as the file being absent.
  if (Strike(Call::kLookUp, path)) return platform::PathState::kUnknown;
  return target().LookUpFile(path, identity);
}

SystemError FaultEnvironment::RemoveFile(std::string_view path) {
  if (const SystemError error = Strike(Call::kRemove, path)) return error;
  const std::string absolute = Absolute(path);
  const SystemError error = target().RemoveFile(path);
  if (!error) NoteRemoved(absolute);
  return error;
}

// Directories made are kept by a crash: no run depends on one.
SystemError FaultEnvironment::MakeDirectory(std::string_view path) {
  if (const SystemError error = Strike(Call::kMakeDirectory, path)) return error;
  return target().MakeDirectory(path);
}

SystemError FaultEnvironment::RenameNoReplace(std::string_view from, std::string_view to) {
  if (const SystemError error = Strike(Call::kRename, from, to)) return error;
  // The crash model compares names as absolute paths, so both are resolved before they are noted.
  const std::string source = Absolute(from);
  const SystemError error = target().RenameNoReplace(from, to);
  if (!error) NoteRenamed(source, Absolute(to));
  return error;
}

SystemError FaultEnvironment::LinkNoReplace(std::string_view from, std::string_view to) {
  if (const SystemError error = Strike(Call::kLink, from, to)) return error;
  const SystemError error = target().LinkNoReplace(from, to);
  // A new link is recorded like a new file: a crash removes the added name and leaves the old one
  // alone.
  if (!error) NoteMade(Absolute(to));
  return error;
}

SystemError FaultEnvironment::SyncDirectoryOf(std::string_view path) {
  if (const SystemError error = Strike(Call::kSyncDirectory, path)) return error;
  const SystemError error = target().SyncDirectoryOf(path);
  if (error) return error;
  const std::string directory = DirectoryOf(Absolute(path));
  // Settles the names in this one directory. The bytes of its files stay unsynced until each file
  // is synced itself.
  std::erase_if(pending_, [&](const PendingEntry& entry) { return entry.directory == directory; });
  return 0;
}

SystemError FaultEnvironment::ListDirectory(std::string_view pattern, std::vector<platform::DirectoryEntry>& entries) {
  if (const SystemError error = Strike(Call::kList, pattern)) {
    entries.clear();
    return error;
  }
  return target().ListDirectory(pattern, entries);
}

SystemError FaultEnvironment::EntryDetails(std::string_view path, platform::DirectoryEntry& entry) {
  if (const SystemError error = Strike(Call::kDetails, path)) return error;
  return target().EntryDetails(path, entry);
}

SystemError FaultEnvironment::TryLockDirectory(std::string_view directory, std::unique_ptr<platform::HeldLock>& lock) {
  if (const SystemError error = Strike(Call::kLockDirectory, directory)) {
    lock.reset();
    return error;
  }
  return target().TryLockDirectory(directory, lock);
}

void FaultEnvironment::BeforeContentChange(const FileIdentity& identity, const std::string& path) {
  // Only the first change after a sync takes a copy. Write A, sync, write B, write C: the copy is
  // made before B, and a crash brings back A.
  if (!tracking_ || unsynced_.contains(identity)) return;
  // Nothing of it has changed since it was durable: what it holds now is what a crash leaves.
  unsynced_[identity] = Unsynced{Absolute(path), ContentsOf(target(), path)};
}

void FaultEnvironment::NoteMade(std::string_view path) {
  if (!tracking_) return;
  const std::string absolute = Absolute(path);
  pending_.push_back(PendingEntry{DirectoryOf(absolute), "", absolute});
}

// A removal counts at once: what was under the name is of no account.
void FaultEnvironment::NoteRemoved(std::string_view path) {
  if (!tracking_) return;
  // Both records go, or Crash would try to restore bytes or undo an entry under a name that no
  // longer exists.
  std::erase_if(unsynced_, [&](const auto& file) { return file.second.path == path; });
  std::erase_if(pending_, [&](const PendingEntry& entry) { return entry.to == path; });
}

void FaultEnvironment::NoteRenamed(std::string_view from, std::string_view to) {
  if (!tracking_) return;
  // Filed under the destination's directory, so syncing that one makes the rename durable, even
  // when the source lay elsewhere.
  pending_.push_back(PendingEntry{DirectoryOf(std::string(to)), std::string(from), std::string(to)});
  for (auto& [identity, file] : unsynced_) {
    // The remembered bytes follow the file, since Crash finds it by its current name.
    if (file.path == from) file.path = to;
  }
}

// First the bytes go back to what each file held when it was durable, then
// the entries are undone, the last first.
void FaultEnvironment::Crash() {
  // The recorded paths are the names before any undoing, so the bytes must be restored first. A
  // new file whose directory was synced but whose bytes were not ends up present and empty.
  for (const auto& [identity, file] : unsynced_) Rewrite(target(), file.path, file.durable);
  // For a file made as t and renamed to f, the reverse order moves f back to t and then removes t.
  // Going forward would look for t too early and leave it behind. Everything runs on target(), so
  // this works after a stop as well.
  for (auto entry = pending_.rbegin(); entry != pending_.rend(); ++entry) {
    if (entry->from.empty()) {
      target().RemoveFile(entry->to);
    } else if (target().RenameNoReplace(entry->to, entry->from) == platform::kErrorNotSupported) {
      // Where renaming without replacing is not supported, the old name is linked first and the
      // new one removed after, so the file keeps a name throughout.
      target().LinkNoReplace(entry->to, entry->from);
      target().RemoveFile(entry->to);
    }
  }
  // Tracking stays on: what is on the disk now is the durable state for the next crash.
  unsynced_.clear();
  pending_.clear();
  // The names were changed below this environment, so listings remembered from before may no
  // longer be true.
  target().ForgetCachedListings();
}

}  // namespace quorvex::testing
