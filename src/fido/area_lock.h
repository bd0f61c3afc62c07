#pragma once
// The lock a message base holds on its area from OpenArea to the end of
// CloseArea: the tossers' lock on byte 0 of a Squish or JAM base file, or a
// lock on a *.MSG directory. A lock held elsewhere is waited for up to 30
// seconds; an area whose lock cannot be had is not opened.

#include "platform/area_lock.h"

namespace quorvex {

using platform::AreaLock;

}  // namespace quorvex
