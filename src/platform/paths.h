#pragma once
// Paths as the templates and area names write them: "\\" and "/" both
// separate components, and a name that does not exist as written is looked
// up case-insensitively (ASCII letters), component by component, as the
// case-insensitive DOS and OS/2 file systems find it.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex::platform {

// True for "\\" and "/".
bool IsSeparator(char c);

// The path as written, with every "\\" turned into "/".
std::string WrittenPath(std::string_view path);

// The path with every "\\" turned into "/", and then each component that does
// not exist as written replaced by the case-insensitive match, if there is
// one (the exact name wins where two differ only in case). Components that
// match nothing are kept as written, so the result can name a file to create.
std::string ResolvePath(std::string_view path);

// The directory that holds a resolved path: "." for a bare name.
std::string ContainingDirectory(const std::string& resolved);
// Whether the path names a directory as it is written.
bool IsDirectory(const std::string& path);

// The resolved path, made absolute against the current directory when it is
// relative, so another run started elsewhere finds the same file by it.
std::string AbsolutePath(std::string_view path);

// Directory listings are cached (lower-cased name -> real name) and read
// again on a miss; this forgets them, so the run can release all it took.
void ForgetDirectoryListings();
// A file was created or removed: the cached listing of its directory is stale.
void NoteDirectoryChanged(std::string_view resolvedPath);

// The DOS error code of a failed open: 2 file not found, 3 path not found
// (a directory of the path is missing), 5 access denied, 4 too many open
// files; any other failure its errno.
std::uint32_t DosErrorCode(int err, std::string_view path);

}  // namespace quorvex::platform
