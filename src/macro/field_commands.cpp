// "@pad", "@padch", "@leftpad", "@leftpadch", "@center" and "@centerch": the
// value cut to WIDTH characters and then filled out to exactly WIDTH.

#include <algorithm>

#include "fido/text.h"
#include "macro/builtin_commands.h"
#include "macro/command_arguments.h"
#include "macro/command_target.h"
#include "macro/macro_engine.h"

namespace quorvex {
namespace {

using FieldFill = ShortString (*)(std::string_view text, char fill, std::uint8_t width);

// Where the fill character comes from.
enum class FillFrom { Spaces, CharWord };

// The same width cuts and fills, so every field is exactly that wide.
std::uint8_t FieldWidth(std::int32_t requested) { return static_cast<std::uint8_t>(std::clamp(requested, 0, 255)); }

// A missing or empty fill (code 0) would put NULs into the message text.
char FillCharacter(MacroEngine& engine, std::string_view line) {
  const char fill = FirstChar(engine.ExpandText(CommandWord(line, 4)));
  return fill == '\0' ? ' ' : fill;
}

void FitField(MacroEngine& engine, std::string_view line, FieldFill fill, FillFrom fillFrom) {
  const CommandTarget target(engine, line);
  if (!target.Exists()) return;
  const std::uint8_t width = FieldWidth(NumberArgument(engine, line, 3));
  const char fillCharacter = fillFrom == FillFrom::CharWord ? FillCharacter(engine, line) : ' ';
  target.Store(fill(CopyText(target.ExpandedValue(), 1, width), fillCharacter, width));
}

}  // namespace

void PadCommand(MacroEngine& engine, std::string_view line) { FitField(engine, line, PadCh, FillFrom::Spaces); }

void PadChCommand(MacroEngine& engine, std::string_view line) { FitField(engine, line, PadCh, FillFrom::CharWord); }

void LeftPadCommand(MacroEngine& engine, std::string_view line) { FitField(engine, line, LeftPadCh, FillFrom::Spaces); }

void LeftPadChCommand(MacroEngine& engine, std::string_view line) {
  FitField(engine, line, LeftPadCh, FillFrom::CharWord);
}

void CenterCommand(MacroEngine& engine, std::string_view line) { FitField(engine, line, CenterCh, FillFrom::Spaces); }

void CenterChCommand(MacroEngine& engine, std::string_view line) {
  FitField(engine, line, CenterCh, FillFrom::CharWord);
}

}  // namespace quorvex
