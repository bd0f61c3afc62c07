/*
 * Converts Windows attributes and file times to the DOS forms directory entries carry.
 */
#include "platform/windows/windows_attributes.h"

#include "platform/directory_entry.h"
#include "platform/dos_time.h"

namespace quorvex::platform {

std::uint32_t AttributesOf(DWORD systemAttributes) {
  std::uint32_t attributes = systemAttributes & (kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrDirectory);
  // The mask drops the system's archive bit, so a directory never reports one.
  if ((systemAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) attributes |= kAttrArchive;
  return attributes;
}

std::uint32_t PackedLocalTime(const FILETIME& time) {
  FILETIME local;
  SYSTEMTIME parts;
  // A time that either call cannot convert becomes 0.
  if (!::FileTimeToLocalFileTime(&time, &local) || !::FileTimeToSystemTime(&local, &parts)) return 0;
  return DosPackedTime(parts.wYear, parts.wMonth, parts.wDay, parts.wHour, parts.wMinute, parts.wSecond);
}

}  // namespace quorvex::platform
