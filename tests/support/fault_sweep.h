#pragma once
// The fault sweep of the write tests: an attempt repeated with the n-th
// read, write, truncate, fsync or close of a file failing (and reads cut
// short, writes onto a full disk), once or from then on, for every n until
// the attempt no longer meets the fault.

#include <functional>

#include "support/fault_environment.h"

namespace quorvex::testing {

// restore puts the files back before each attempt; check sees the faults and
// the answer of each, and ends the sweep by failing.
void SweepFileFaults(const std::function<void()>& restore, const std::function<bool()>& attempt,
                     const std::function<void(const Faults& faults, bool answer)>& check);

}  // namespace quorvex::testing
