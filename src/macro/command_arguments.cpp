/*
 * Cuts a command line into raw words or its raw tail; only the numeric form evaluates its word
 * through the engine.
 */
#include "macro/command_arguments.h"

#include "fido/text.h"
#include "macro/macro_engine.h"

namespace quorvex {

ShortString CommandWord(std::string_view line, int n) { return ExtractWord(n, line, kSpaceOnly); }

ShortString CommandText(std::string_view line) { return WordTail(line, 2); }

// Evaluation can run a command that changes the table, so entry pointers taken earlier may dangle.
std::int32_t NumberArgument(MacroEngine& engine, std::string_view line, int n) {
  return StrToInt(engine.ExpandText(CommandWord(line, n)));
}

}  // namespace quorvex
