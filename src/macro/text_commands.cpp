// "@addb", "@addf", "@copy" and "@length": the commands that join, cut and
// measure text.

#include "fido/text.h"
#include "macro/builtin_commands.h"
#include "macro/command_arguments.h"
#include "macro/command_target.h"
#include "macro/macro_engine.h"

namespace quorvex {

// Neither the text nor the value is expanded.
void AddBeforeCommand(MacroEngine& engine, std::string_view line) {
  const CommandTarget target(engine, line);
  if (target.Exists()) target.Store(CommandText(line) + target.Value());
}

// The text goes behind the value, again with both unexpanded, so a variable name in either is
// stored as a name.
void AddAfterCommand(MacroEngine& engine, std::string_view line) {
  const CommandTarget target(engine, line);
  if (target.Exists()) target.Store(target.Value() + CommandText(line));
}

void CopyCommand(MacroEngine& engine, std::string_view line) {
  const CommandTarget target(engine, line);
  if (!target.Exists()) return;
  // Word 3 is the start and word 4 the count. Both apply to the expanded value, so positions count
  // resolved text, not the variable names in it.
  const std::int32_t index = NumberArgument(engine, line, 3);
  const std::int32_t count = NumberArgument(engine, line, 4);
  target.Store(CopyText(target.ExpandedValue(), index, count));
}

void LengthCommand(MacroEngine& engine, std::string_view line) {
  const CommandTarget target(engine, line);
  if (!target.Exists()) return;
  // The text is measured after expansion and the length stored as decimal digits: a text that
  // expands to "Sysop" stores "5".
  const std::size_t length = engine.ExpandText(CommandText(line)).size();
  target.Store(IntToStr(static_cast<std::int32_t>(length)));
}

}  // namespace quorvex
