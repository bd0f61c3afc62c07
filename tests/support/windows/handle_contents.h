#pragma once
// The whole of a file read through a handle the caller holds, from its
// first byte on.

#include <windows.h>

#include <string>

namespace quorvex::testing {

std::string ContentsFromStart(HANDLE file);

}  // namespace quorvex::testing
