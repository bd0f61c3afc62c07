/*
 * Opens a generated report for the text benchmarks, or answers nullptr at the first failed step.
 */
#include "opened_report.h"

#include <string>

#include "fido/profile.h"
#include "msgbase/base_factory.h"
#include "scratch_areas.h"

namespace quorvex::bench {

std::unique_ptr<MessageBase> OpenLargeReport(std::int32_t areas) {
  const std::string& directory = LargeReportArea(areas);
  std::unique_ptr<MessageBase> base;
  if (directory.empty() || !OpenBase("M" + directory, base, Profile::os2)) return nullptr;
  base->SeekMessage(1);
  if (!base->HasCurrent() || !base->OpenMessage()) {
    // The base is already open here, so it is closed before giving up.
    CloseBase(base);
    return nullptr;
  }
  return base;
}

}  // namespace quorvex::bench
