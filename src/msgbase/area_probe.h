#pragma once
// A look at a report area that changes nothing: no lock is taken or waited
// for and no file is opened for writing, so neither the area nor a tosser at
// work on it notices. It answers whether a run could open the area as the
// type letter names it, and what stands in the way.

#include <string_view>

#include "fido/profile.h"
#include "fido/short_string.h"
#include "msgbase/area_kind.h"

namespace quorvex {

enum class AreaFinding {
  Opens,
  NoTypeLetter,   // the text is empty or starts with no type letter
  NotFound,       // nothing of the area is there
  OtherFormat,    // an area of the format `other` is there instead
  FileMissing,    // `file` of the area is missing
  NoAccess,       // `file` cannot be opened for reading and writing
  NotThisFormat,  // `file` does not start as the format's base file does
};

struct AreaProbe {
  AreaFinding finding = AreaFinding::Opens;
  AreaKind kind = AreaKind::Invalid;   // the format the letter names
  AreaKind other = AreaKind::Invalid;  // for OtherFormat
  ShortString file;
};

AreaProbe ProbeArea(std::string_view areaSpec, const Profile& profile);

}  // namespace quorvex
