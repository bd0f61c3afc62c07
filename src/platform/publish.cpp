#include "platform/publish.h"

namespace quorvex::platform {

namespace {

SystemError RenameOrRelink(Environment& environment, std::string_view from, std::string_view to) {
  const SystemError renamed = environment.RenameNoReplace(from, to);
  if (renamed != kErrorNotSupported) return renamed;
  if (const SystemError linked = environment.LinkNoReplace(from, to)) return linked;
  const SystemError unlinked = environment.RemoveFile(from);
  // One file under two names is no publish.
  if (unlinked) environment.RemoveFile(to);
  return unlinked;
}

}  // namespace

SystemError PublishNoReplace(Environment& environment, std::string_view from, std::string_view to) {
  if (const SystemError moved = RenameOrRelink(environment, from, to)) return moved;
  const SystemError synced = environment.SyncDirectoryOf(to);
  // A name that may vanish on a crash is not published: the file goes back
  // under its old name, so whoever looks for that finds it unpublished.
  if (synced && RenameOrRelink(environment, to, from)) environment.RemoveFile(to);
  return synced;
}

}  // namespace quorvex::platform
