#pragma once
// The fault sweep of the write tests: an attempt repeated with the n-th
// read, write, flush or truncate failing (and reads cut short, flushes onto
// a full disk), once or from then on, for every n until the attempt no
// longer meets the fault.

#include <functional>

#include "support/faulty_stream.h"

namespace quorvex::testing {

// restore puts the files back before each attempt; check sees the faults and
// the answer of each, and ends the sweep by failing.
void SweepStreamFaults(const std::function<void()>& restore, const std::function<bool()>& attempt,
                       const std::function<void(const FaultPlan& plan, bool answer)>& check);

}  // namespace quorvex::testing
