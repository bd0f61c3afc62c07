#pragma once
// Whole-file operations: attributes, removal, directories, the atomic
// publish of a finished file.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex::platform {

// Attribute bits of the directory search and of PathAttributes.
inline constexpr std::uint32_t kAttrReadOnly = 0x01;
inline constexpr std::uint32_t kAttrHidden = 0x02;
inline constexpr std::uint32_t kAttrSystem = 0x04;
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrArchive = 0x20;  // an ordinary file

// True when the attributes of the path can be read (any file or directory).
bool PathAttributes(std::string_view path, std::uint32_t& attributes);

// What a process means to do with a path, asked without doing it.
enum class Access {
  ReadWrite,          // open a file for reading and writing
  CreateInDirectory,  // create and rename files in a directory
};
// Whether this process may, by the permissions of its effective user and the
// file system (one mounted read-only refuses every write).
bool MayAccess(std::string_view path, Access access);
// Deletes a file; false with errno left in err when that failed.
bool RemoveFile(std::string_view path, int& err);
// Creates one directory; false when it exists already or cannot be made.
bool CreateDirectory(std::string_view path);
// Gives the file at from the name to, never replacing an existing file, and
// makes the directory entry durable. False with errno in err when refused;
// a file whose new entry cannot be made durable is back under from.
bool PublishNoReplace(std::string_view from, std::string_view to, int& err);
// Makes the entry of a file just made or removed durable: an fsync of the
// directory that holds the path. False with errno in err when refused.
bool SyncDirectoryOf(std::string_view path, int& err);

}  // namespace quorvex::platform
