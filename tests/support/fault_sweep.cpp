#include "support/fault_sweep.h"

#include <gtest/gtest.h>

#include "support/scoped_faulty_files.h"

namespace quorvex::testing {

void SweepStreamFaults(const std::function<void()>& restore, const std::function<bool()>& attempt,
                       const std::function<void(const FaultPlan& plan, bool answer)>& check) {
  const StreamFaults kinds[] = {
      {.operation = StreamOperation::Read},
      {.operation = StreamOperation::Read, .shortRead = true},
      {.operation = StreamOperation::Write},
      {.operation = StreamOperation::Flush},
      {.operation = StreamOperation::Flush, .diskFull = true},
      {.operation = StreamOperation::Truncate},
  };
  for (const StreamFaults& kind : kinds) {
    for (const bool fromThenOn : {false, true}) {
      for (int n = 1;; ++n) {
        restore();
        FaultPlan plan{.faults = kind};
        plan.faults.nth = n;
        plan.faults.fromThenOn = fromThenOn;
        bool answer = false;
        {
          const ScopedFaultyFiles faults(plan);
          answer = attempt();
        }
        SCOPED_TRACE(::testing::PrintToString(plan.faults) + (answer ? ": written" : ": not written"));
        check(plan, answer);
        if (plan.Calls(kind.operation) < n || ::testing::Test::HasFailure()) break;
      }
    }
  }
}

}  // namespace quorvex::testing
