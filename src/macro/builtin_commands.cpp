/*
 * Binds each command name to its handler in one constant table, which the engine's constructor
 * walks to register them in this order.
 */
#include "macro/builtin_commands.h"

#include <array>

namespace quorvex {
namespace {

// With fewer than 15 rows, the remainder would be nameless entries with null handlers; extra rows
// would not compile.
constexpr std::array<BuiltInCommand, 15> kBuiltInCommands{{
    {"@assign", AssignCommand},
    {"@destroy", DestroyCommand},
    {"@addb", AddBeforeCommand},
    {"@addf", AddAfterCommand},
    {"@pad", PadCommand},
    {"@padch", PadChCommand},
    {"@leftpad", LeftPadCommand},
    {"@leftpadch", LeftPadChCommand},
    {"@copy", CopyCommand},
    {"@centerch", CenterChCommand},
    {"@center", CenterCommand},
    {"@scale", ScaleCommand},
    {"@numformat", NumFormatCommand},
    {"@convsize", ConvSizeCommand},
    {"@length", LengthCommand},
}};

}  // namespace

std::span<const BuiltInCommand> BuiltInCommands() { return kBuiltInCommands; }

}  // namespace quorvex
