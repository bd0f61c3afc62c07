#pragma once
// Holds off SIGINT, SIGTERM and SIGHUP while a message or a packet is being
// written, so a file is never left half written by an interrupted run.

#include "platform/signals.h"

namespace quorvex {

using platform::CriticalSection;

}  // namespace quorvex
