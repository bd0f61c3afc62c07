#include "stopped_run.h"

#include <unistd.h>

#include "fido/file_helpers.h"
#include "platform/console.h"
#include "support/scoped_faulty_files.h"
#include "support/test_support.h"

namespace quorvex::testing {

namespace {

constexpr int kStoppedCode = 97;
constexpr int kFinishedCode = 98;

}  // namespace

StoppedRun RunStoppedAt(int n, const std::function<void()>& body) {
  const int status = RunInChild([&] {
    int changes = 0;
    const auto count = [&] {
      if (++changes == n) _exit(kStoppedCode);
    };
    FaultPlan plan;
    plan.onCall = [&](StreamOperation operation, int) {
      if (operation != StreamOperation::Read) count();
    };
    const ScopedFaultyFiles counted(plan);
    BeforeFileSystemChange = count;
    const platform::ConsoleCapture quiet;
    body();
    return kFinishedCode;
  });
  if (status == kStoppedCode) return StoppedRun::kStopped;
  return status == kFinishedCode ? StoppedRun::kFinished : StoppedRun::kBroken;
}

}  // namespace quorvex::testing
