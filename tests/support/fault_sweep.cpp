/*
 * Repeats the attempt for seven kinds of fault, each tried as a single failure and as one that
 * lasts, moving the failing call one further each round. The environment is confined to the
 * attempt, so check runs after it is gone, and the call count is taken while it still exists.
 */
#include "support/fault_sweep.h"

#include <gtest/gtest.h>

namespace quorvex::testing {

void SweepFileFaults(const std::function<void()>& restore, const std::function<bool()>& attempt,
                     const std::function<void(const Faults& faults, bool answer)>& check) {
  const Faults kinds[] = {
      {.call = Call::kRead},     {.call = Call::kRead, .shortRead = true}, {.call = Call::kWrite},
      {.call = Call::kWrite, .diskFull = true}, {.call = Call::kTruncate}, {.call = Call::kSync},
      {.call = Call::kClose},
  };
  for (const Faults& kind : kinds) {
    for (const bool fromThenOn : {false, true}) {
      for (int n = 1;; ++n) {
        restore();
        Faults faults = kind;
        faults.nth = n;
        faults.fromThenOn = fromThenOn;
        bool answer = false;
        int calls = 0;
        {
          FaultEnvironment environment(faults);
          answer = attempt();
          calls = environment.Calls(kind.call);
        }
        SCOPED_TRACE(::testing::PrintToString(faults) + (answer ? ": written" : ": not written"));
        check(faults, answer);
        // Fewer than n calls means this round's fault never struck, so a larger n would test
        // nothing new. An attempt that makes 3 writes ends at n = 4, a round that is still
        // checked.
        if (calls < n || ::testing::Test::HasFailure()) break;
      }
    }
  }
}

}  // namespace quorvex::testing
