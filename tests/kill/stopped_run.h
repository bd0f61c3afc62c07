#pragma once
// A run stopped dead, as SIGKILL stops it: in a forked child, every change
// the run makes to the file system is counted (each write, flush, fsync,
// truncate and close of a file from the stream factory, each removal,
// publish and directory entry made durable by the file helpers), and at the
// n-th the child ends on the spot. What the streams held in their buffers
// is lost with it, as a killed process loses it.

#include <functional>

namespace quorvex::testing {

enum class StoppedRun { kStopped, kFinished, kBroken };

// Runs the body in a child stopped before its n-th change (counted from 1);
// kFinished when the body ended first, kBroken when the child did not end
// either way.
StoppedRun RunStoppedAt(int n, const std::function<void()>& body);

}  // namespace quorvex::testing
