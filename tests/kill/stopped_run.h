#pragma once
// A run stopped dead before its n-th change to the file system, as SIGKILL
// stops it, or by a crash of the whole system there. The fault environment
// counts every change the run makes (a file made, written, cut, synced or
// closed, a removal, a rename, a link, a directory made durable) and fails
// every call from the n-th on, so nothing more reaches the disk; what the
// run held in its buffers is lost with it. A crash loses as well what was
// not made durable by then: the bytes not synced, the entries of
// directories not synced.

#include <functional>

namespace quorvex::testing {

enum class Stop {
  kKill,   // the process ends; the system keeps what it was given
  kCrash,  // the system goes down
};

// Runs the body stopped before its n-th change (counted from 1); false
// when the body ended first.
bool RunStoppedAt(int n, Stop stop, const std::function<void()>& body);

}  // namespace quorvex::testing
