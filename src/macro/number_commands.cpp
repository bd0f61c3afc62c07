// "@scale", "@numformat" and "@convsize": the commands that compute and
// write numbers.

#include <cmath>
#include <cstdint>
#include <limits>

#include "fido/text.h"
#include "macro/builtin_commands.h"
#include "macro/command_arguments.h"
#include "macro/command_target.h"
#include "macro/macro_engine.h"

namespace quorvex {
namespace {

constexpr std::string_view kSizeUnits = "bKMG";
constexpr std::int32_t kBytesPerUnit = 1024;

// a / b * c rounded half away from zero; b = 0 counts as 1, and results
// beyond the 32-bit range saturate.
std::int32_t ScaleRounded(std::int32_t a, std::int32_t b, std::int32_t c) {
  const double product = static_cast<double>(a) / static_cast<double>(b == 0 ? 1 : b) * static_cast<double>(c);
  const double rounded = std::trunc(product > 0 ? product + 0.5 : product - 0.5);
  constexpr auto kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr auto kHighest = std::numeric_limits<std::int32_t>::max();
  if (rounded <= kLowest) return kLowest;
  if (rounded >= kHighest) return kHighest;
  return static_cast<std::int32_t>(rounded);
}

// Bytes, then whole K, M or G until the text fits maxLength; the G form is
// kept even when it does not fit.
ShortString ShortSize(std::int32_t bytes, std::int32_t maxLength) {
  ShortString size = FormatThousands(bytes) + kSizeUnits[0];
  for (char unit : kSizeUnits.substr(1)) {
    if (static_cast<std::int32_t>(size.size()) <= maxLength) break;
    bytes /= kBytesPerUnit;
    size = FormatThousands(bytes) + unit;
  }
  return size;
}

// The number a variable holds: word 2 itself expanded, which yields its value.
std::int32_t TargetNumber(MacroEngine& engine, std::string_view line) { return NumberArgument(engine, line, 2); }

}  // namespace

// The current value is not used.
void ScaleCommand(MacroEngine& engine, std::string_view line) {
  const CommandTarget target(engine, line);
  if (!target.Exists()) return;
  const std::int32_t a = NumberArgument(engine, line, 3);
  const std::int32_t b = NumberArgument(engine, line, 4);
  const std::int32_t c = NumberArgument(engine, line, 5);
  target.Store(IntToStr(ScaleRounded(a, b, c)));
}

void NumFormatCommand(MacroEngine& engine, std::string_view line) {
  const CommandTarget target(engine, line);
  if (target.Exists()) target.Store(FormatThousands(TargetNumber(engine, line)));
}

void ConvSizeCommand(MacroEngine& engine, std::string_view line) {
  const CommandTarget target(engine, line);
  if (!target.Exists()) return;
  const std::int32_t bytes = TargetNumber(engine, line);
  const std::int32_t maxLength = NumberArgument(engine, line, 3);
  target.Store(ShortSize(bytes, maxLength));
}

}  // namespace quorvex
