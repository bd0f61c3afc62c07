/*
 * Builds DOS attribute bits from a stat mode and a name: one type bit, then read-only and hidden
 * independently.
 */
#include "platform/posix/posix_attributes.h"

#include "platform/directory_entry.h"

namespace quorvex::platform {

namespace {

// The size test keeps "." visible; "..." is hidden.
bool IsHiddenName(std::string_view name) { return name.size() > 1 && name[0] == '.' && name != ".."; }

}  // namespace

std::uint32_t FileAttributes(std::string_view name, const struct stat& st) {
  std::uint32_t attributes = 0;
  if (S_ISDIR(st.st_mode)) {
    attributes |= kAttrDirectory;
  } else if (S_ISREG(st.st_mode)) {
    attributes |= kAttrArchive;
  } else {
    // Devices, pipes and sockets are nothing a message base may open unasked.
    attributes |= kAttrSystem;
  }
  // Only the owner's write bit counts, whoever runs this: a regular file "a" with mode 0444 gives
  // 0x21.
  if ((st.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
  return attributes | NameAttributes(name);
}

std::uint32_t NameAttributes(std::string_view name) { return IsHiddenName(name) ? kAttrHidden : 0; }

}  // namespace quorvex::platform
