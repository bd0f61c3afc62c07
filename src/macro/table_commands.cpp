// "@assign" and "@destroy": the commands that add and remove entries.

#include "fido/text.h"
#include "macro/builtin_commands.h"
#include "macro/command_arguments.h"
#include "macro/macro_engine.h"

namespace quorvex {

// The text is stored as written; its variables resolve each time it is
// substituted.
void AssignCommand(MacroEngine& engine, std::string_view line) {
  engine.AddVariable(CommandWord(line, 2), CommandText(line), kTextVariableKind);
}

// Whatever its kind: a command can be removed too.
void DestroyCommand(MacroEngine& engine, std::string_view line) { engine.RemoveEntry(CommandWord(line, 2)); }

}  // namespace quorvex
