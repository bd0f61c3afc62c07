#pragma once
// The console log: raw bytes to standard output, a line written whole from
// its pieces. Tests capture it with ConsoleCapture.

#include "platform/console.h"

namespace quorvex {

using platform::ConsoleCapture;
using platform::ConsoleWrite;

}  // namespace quorvex
