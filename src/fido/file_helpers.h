#pragma once
// Whole-file helpers: whether a directory or a file is there, which file it
// is and whether it may be used, removing a file, making a directory, giving
// a finished file its final name, and making a directory entry durable.

#include <string>
#include <string_view>

#include "platform/environment.h"

namespace quorvex {

// Whether a name leads to a file, and which.
using platform::FileIdentity;
using platform::PathState;
PathState LookUpFile(std::string_view name, FileIdentity& identity);
// The path made absolute against the current directory.
std::string AbsolutePath(std::string_view path);

// Whether the path names a directory, told by its attributes: a search of
// it would read every entry of a large area. The path may end in a
// separator; an empty one is the current directory.
bool DirectoryExists(std::string_view path);
// The attributes of the name can be read: any file or directory.
bool FileExists(std::string_view name);
// Asked of the permissions, without opening anything: whether the file can
// be opened for reading and writing, and files created in the directory.
bool MayReadAndWrite(std::string_view name);
bool MayCreateFilesIn(std::string_view path);
// True when the file was removed.
bool EraseFile(std::string_view name);
// One trailing separator is dropped, unless the path is a drive root such as
// "C:\"; false when the directory exists already or cannot be made.
bool MakeDirectory(std::string_view path);
// The file at from gets the name to, never replacing a file of that name, and
// the new name is made durable; false when that was refused.
bool PublishFile(std::string_view from, std::string_view to);
// The entry of the file, just made or removed, is made durable; false when
// that was refused.
bool SyncDirectoryEntry(std::string_view name);

}  // namespace quorvex
