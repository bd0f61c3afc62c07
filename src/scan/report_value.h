#pragma once
// Text taken from a report becomes template variables and console lines: a
// control byte in it would turn into a kludge of the digest (a ^A at the
// start of a line) or a command to the sysop's terminal (ESC).

#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

// The text with every byte below 0x20 written as a space.
ShortString ReportValue(std::string_view text);

}  // namespace quorvex
