#pragma once
// Generated *.MSG areas for the benchmarks of this process: each layout is
// written once, on first use, under one temporary directory that is removed
// when the process ends.

#include <cstdint>
#include <string>

#include "generator/area_writer.h"

namespace quorvex::bench {

// The areas the walk and scan benchmarks share: a report every 10 messages.
AreaLayout WalkAreaLayout(std::int32_t count, bool upperCaseNames);

// The area's directory with a trailing "/"; empty when it could not be written.
const std::string& GeneratedArea(const AreaLayout& layout);
// An area of one message: a FastEcho report with `areas` Created lines.
const std::string& LargeReportArea(std::int32_t areas);

}  // namespace quorvex::bench
