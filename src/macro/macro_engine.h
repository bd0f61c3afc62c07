#pragma once
// The macro expander of one digest: a table of text variables and commands,
// and the expansion of template lines through it. A line whose first word
// names a command runs that command and produces no output; any other line
// has every variable name replaced by its value, pass after pass, until a
// pass changes nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fido/profile.h"
#include "fido/short_string.h"
#include "macro/macro_entry.h"
#include "macro/replace_all.h"

namespace quorvex {

class MacroEngine {
 public:
  // Defines "@nothing", the fifteen commands and the clock variables.
  explicit MacroEngine(const Profile& profile);
  MacroEngine(const MacroEngine&) = delete;
  MacroEngine& operator=(const MacroEngine&) = delete;

  // Both replace any entry of the same normalised name, whatever its kind,
  // and append the new entry at the end of the table.
  void AddVariable(std::string_view name, std::string_view value, std::uint8_t kind = kTextVariableKind);
  void AddCommand(std::string_view name, MacroCommand handler, std::uint8_t kind = kCommandKind);

  // An entry found stays valid until the table next changes, which any
  // command may do: look it up again by name after expanding text.
  const MacroEntry* FindEntry(std::string_view name) const;
  const MacroEntry* FindEntryOfKind(std::string_view name, std::uint8_t kind) const;
  // Nothing when the entry is none or no longer in the table.
  void SetEntryValue(const MacroEntry* entry, std::string_view value);
  void RemoveEntry(std::string_view name);

  // Expands one template line and sets LineConsumed: true for a command line,
  // whose result is empty.
  ShortString ExpandLine(std::string_view line);
  bool LineConsumed() const { return lineConsumed_; }
  // ExpandLine for the arguments of a command: keeps the LineConsumed of the
  // line being run.
  ShortString ExpandText(std::string_view text);

  // "@curhour" ... "@curyear" from one reading of the clock.
  void SetClockVariables();

  std::size_t EntryCount() const { return table_.size(); }
  // position runs from 1 to EntryCount().
  const MacroEntry& EntryAt(std::size_t position) const { return *table_[position - 1]; }

 private:
  bool RunAsCommand(const ShortString& line);
  ShortString Substitute(const ShortString& line) const;
  void SubstitutionPass(SubstitutedLine& text) const;
  void ReplaceEntry(std::unique_ptr<MacroEntry> entry);

  const Profile& profile_;
  bool lineConsumed_ = false;
  // Commands run while evaluating the arguments of a command.
  int commandDepth_ = 0;
  std::vector<std::unique_ptr<MacroEntry>> table_;
};

}  // namespace quorvex
