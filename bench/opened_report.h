#pragma once
// A FastEcho report of many Created lines, its area opened through the
// factory and the report open, as a scanner holds it.

#include <cstdint>
#include <memory>

#include "msgbase/message_base.h"

namespace quorvex::bench {

// The report of LargeReportArea(areas) with its text loaded; nullptr when
// the area could not be written or opened.
std::unique_ptr<MessageBase> OpenLargeReport(std::int32_t areas);

}  // namespace quorvex::bench
