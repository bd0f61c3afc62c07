#pragma once
// The driver's own lines of the console log.

#include <cstdint>
#include <string_view>

#include "fido/profile.h"

namespace quorvex {

void LogBanner(const Profile& profile);
// The banner line alone: the answer to --version.
void LogVersion(const Profile& profile);
// One line per argument form and per option, and where the manual is.
void LogHelp();
void LogSyntax();
void LogCheckSyntax();
void LogUnknownArgument(std::string_view argument);
void LogEndOfSource();
void LogEndOfRun(std::int32_t memoryFigure);

}  // namespace quorvex
