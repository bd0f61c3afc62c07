#pragma once
// The words of a command line. Word 1 is the command, word 2 the variable it
// acts on; spaces alone separate words (tabs belong to a word), and a run of
// spaces counts as one separator.

#include <cstdint>
#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

class MacroEngine;

// Word n as written; empty when the line has fewer words.
ShortString CommandWord(std::string_view line, int n);
// Everything after the second space character, as written: '@assign  x 5'
// gives 'x 5'.
ShortString CommandText(std::string_view line);
// Word n evaluated and read as a number; empty or invalid text gives 0.
std::int32_t NumberArgument(MacroEngine& engine, std::string_view line, int n);

}  // namespace quorvex
