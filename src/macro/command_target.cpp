/*
 * Ties a command to its target variable by name, with a fresh lookup behind every read and write.
 */
#include "macro/command_target.h"

#include "macro/command_arguments.h"
#include "macro/macro_engine.h"

namespace quorvex {

// Word 2 is taken as written, without expansion, since expanding it would give the variable's
// value instead of its name.
CommandTarget::CommandTarget(MacroEngine& engine, std::string_view line)
    : engine_(engine), name_(CommandWord(line, 2)) {}

const MacroEntry* CommandTarget::Find() const { return engine_.FindEntryOfKind(name_, kTextVariableKind); }

bool CommandTarget::Exists() const { return Find() != nullptr; }

ShortString CommandTarget::Value() const {
  const MacroEntry* entry = Find();
  return entry ? entry->Value() : ShortString();
}

ShortString CommandTarget::ExpandedValue() const { return engine_.ExpandText(Value()); }

// Find gives null for a vanished target, which matches no table entry, so the value is dropped.
void CommandTarget::Store(std::string_view value) const { engine_.SetEntryValue(Find(), value); }

}  // namespace quorvex
