#pragma once
// Paths on a POSIX file system, found as the case-insensitive DOS and OS/2
// file systems find them: "\\" and "/" both separate components, and a
// name that does not exist as written is looked up ignoring ASCII case,
// component by component.

#include <string>
#include <string_view>

namespace quorvex::platform {

// The path as written, with every "\\" turned into "/".
std::string WrittenPath(std::string_view path);

// The path with every "\\" turned into "/", and then each component that does
// not exist as written replaced by the case-insensitive match, if there is
// one (the exact name wins where two differ only in case). Components that
// match nothing are kept as written, so the result can name a file to create.
std::string ResolvePath(std::string_view path);

// The directory that holds a resolved path: "." for a bare name.
std::string ContainingDirectory(const std::string& resolved);
// The last component of a resolved path.
std::string_view LastComponent(std::string_view resolved);
// Whether the path names a directory as it is written.
bool IsDirectory(const std::string& path);

// The resolved path, made absolute against the current directory.
std::string AbsoluteResolvedPath(std::string_view path);

// Directory listings are cached (lower-cased name -> real name) and read
// again on a miss; this forgets them.
void ForgetDirectoryListings();
// A file was created or removed: the cached listing of its directory is stale.
void NoteDirectoryChanged(std::string_view resolvedPath);

}  // namespace quorvex::platform
