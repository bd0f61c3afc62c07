// Directory listings of the Windows environment: FindFirstFileA and
// FindNextFileA give each name with its attributes, time and size at once.
// The system matches wildcards against the short 8.3 aliases too ("*.MSG"
// finds "1.msgx" by "1~1.MSG"), so the whole directory is listed and every
// long name matched here; the system promises no order, so the names are
// sorted.

#include <algorithm>
#include <string>

#include "platform/windows/windows_attributes.h"
#include "platform/windows/windows_environment.h"
#include "platform/windows/windows_handle.h"
#include "platform/wildcard.h"

namespace quorvex::platform {

namespace {

// After the last separator or a drive ("C:*.MSG").
std::size_t NameStartPastDrive(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

constexpr std::uint32_t kLargestSize = 0xFFFFFFFF;

DirectoryEntry EntryOf(const WIN32_FIND_DATAA& found) {
  return DirectoryEntry{.name = found.cFileName,
                        .attributes = AttributesOf(found.dwFileAttributes),
                        .dosTime = PackedLocalTime(found.ftLastWriteTime),
                        .size = found.nFileSizeHigh != 0 ? kLargestSize : found.nFileSizeLow,
                        .detailed = true};
}

// Every entry the search finds whose long name the filter admits.
template <typename Filter>
SystemError Search(const std::string& pattern, std::vector<DirectoryEntry>& entries, Filter admits) {
  WIN32_FIND_DATAA found;
  const HANDLE search = ::FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A name that is not there is an empty search, not a failure.
    return ::GetLastError() == ERROR_FILE_NOT_FOUND ? kNoError : LastError();
  }
  do {
    if (admits(found.cFileName)) entries.push_back(EntryOf(found));
  } while (::FindNextFileA(search, &found));
  const DWORD ended = ::GetLastError();
  ::FindClose(search);
  return ended == ERROR_NO_MORE_FILES ? kNoError : static_cast<SystemError>(ended);
}

}  // namespace

SystemError WindowsEnvironment::ListDirectory(std::string_view pattern, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  const std::size_t nameStart = NameStartPastDrive(pattern);
  const std::string_view namePattern = pattern.substr(nameStart);
  // One name: the system finds it whatever its letter case.
  if (!HasWildcard(namePattern)) {
    if (namePattern.empty()) return kNoError;
    return Search(std::string(pattern), entries, [](const char*) { return true; });
  }
  const SystemError error = Search(std::string(pattern.substr(0, nameStart)) + "*", entries,
                                   [&](const char* name) { return WildcardMatch(namePattern, name); });
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return error;
}

SystemError WindowsEnvironment::EntryDetails(std::string_view path, DirectoryEntry& entry) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExA(std::string(path).c_str(), GetFileExInfoStandard, &data)) return LastError();
  entry.attributes = AttributesOf(data.dwFileAttributes);
  entry.dosTime = PackedLocalTime(data.ftLastWriteTime);
  entry.size = data.nFileSizeHigh != 0 ? kLargestSize : data.nFileSizeLow;
  entry.detailed = true;
  return kNoError;
}

}  // namespace quorvex::platform
