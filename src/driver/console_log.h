#pragma once
// The driver's own lines of the console log.

#include <cstdint>
#include <string_view>

#include "fido/profile.h"

namespace quorvex {

void LogBanner(const Profile& profile);
void LogSyntax();
void LogUnknownArgument(std::string_view argument);
void LogEndOfSource();
void LogEndOfRun(std::int32_t memoryFigure);

}  // namespace quorvex
