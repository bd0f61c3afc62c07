#pragma once
// The fifteen commands every engine starts with, in the order of its table.
// Each acts on the engine's table and outputs nothing.

#include <span>
#include <string_view>

#include "macro/macro_entry.h"

namespace quorvex {

struct BuiltInCommand {
  std::string_view name;
  MacroCommand handler;
};

std::span<const BuiltInCommand> BuiltInCommands();

// '@assign NAME TEXT', '@destroy NAME'
void AssignCommand(MacroEngine& engine, std::string_view line);
void DestroyCommand(MacroEngine& engine, std::string_view line);
// '@addb VAR TEXT', '@addf VAR TEXT', '@copy VAR INDEX COUNT', '@length VAR TEXT'
void AddBeforeCommand(MacroEngine& engine, std::string_view line);
void AddAfterCommand(MacroEngine& engine, std::string_view line);
void CopyCommand(MacroEngine& engine, std::string_view line);
void LengthCommand(MacroEngine& engine, std::string_view line);
// '@pad VAR WIDTH', '@padch VAR WIDTH CHAR' and the left-justified and
// centred forms
void PadCommand(MacroEngine& engine, std::string_view line);
void PadChCommand(MacroEngine& engine, std::string_view line);
void LeftPadCommand(MacroEngine& engine, std::string_view line);
void LeftPadChCommand(MacroEngine& engine, std::string_view line);
void CenterCommand(MacroEngine& engine, std::string_view line);
void CenterChCommand(MacroEngine& engine, std::string_view line);
// '@scale VAR A B C', '@numformat VAR', '@convsize VAR MAXLEN'
void ScaleCommand(MacroEngine& engine, std::string_view line);
void NumFormatCommand(MacroEngine& engine, std::string_view line);
void ConvSizeCommand(MacroEngine& engine, std::string_view line);

}  // namespace quorvex
