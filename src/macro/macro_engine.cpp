#include "macro/macro_engine.h"

#include <algorithm>

#include "fido/text.h"
#include "macro/builtin_commands.h"
#include "macro/replace_all.h"

namespace quorvex {
namespace {

constexpr std::size_t kInitialTableCapacity = 16;
// Variables that name each other never reach a pass that changes nothing.
constexpr int kMostSubstitutionPasses = 256;
// A variable whose value runs a command on itself would otherwise recurse
// without end ('@assign v @pad v 5', then '@pad v 5').
constexpr int kMostNestedCommands = 32;

}  // namespace

MacroEngine::MacroEngine(const Profile& profile) : profile_(profile) {
  table_.reserve(kInitialTableCapacity);
  AddVariable("@nothing", "");
  for (const BuiltInCommand& command : BuiltInCommands()) AddCommand(command.name, command.handler);
  SetClockVariables();
}

void MacroEngine::AddVariable(std::string_view name, std::string_view value, std::uint8_t kind) {
  ReplaceEntry(MacroEntry::Variable(name, value, kind));
}

void MacroEngine::AddCommand(std::string_view name, MacroCommand handler, std::uint8_t kind) {
  ReplaceEntry(MacroEntry::Command(name, handler, kind));
}

// The new entry is made before the old one goes, so name and value may be
// views into the entry being replaced.
void MacroEngine::ReplaceEntry(std::unique_ptr<MacroEntry> entry) {
  RemoveEntry(entry->Name());
  table_.push_back(std::move(entry));
}

const MacroEntry* MacroEngine::FindEntry(std::string_view name) const {
  const ShortString wanted = NormaliseEntryName(name);
  for (const auto& entry : table_) {
    if (entry->Name() == wanted) return entry.get();
  }
  return nullptr;
}

const MacroEntry* MacroEngine::FindEntryOfKind(std::string_view name, std::uint8_t kind) const {
  const MacroEntry* entry = FindEntry(name);
  return entry && entry->Kind() == kind ? entry : nullptr;
}

void MacroEngine::SetEntryValue(const MacroEntry* entry, std::string_view value) {
  const auto held = std::find_if(table_.begin(), table_.end(), [entry](const auto& e) { return e.get() == entry; });
  if (held != table_.end()) (*held)->SetValue(value);
}

void MacroEngine::RemoveEntry(std::string_view name) {
  const MacroEntry* entry = FindEntry(name);
  if (entry) std::erase_if(table_, [entry](const auto& e) { return e.get() == entry; });
}

ShortString MacroEngine::ExpandLine(std::string_view line) {
  const ShortString text(line);  // line may view into an entry that a command frees
  lineConsumed_ = RunAsCommand(text);
  return lineConsumed_ ? ShortString() : Substitute(text);
}

ShortString MacroEngine::ExpandText(std::string_view text) {
  const bool enclosingLineConsumed = lineConsumed_;
  ShortString expanded = ExpandLine(text);
  lineConsumed_ = enclosingLineConsumed;
  return expanded;
}

// A command line is one whose first word, as written, names an entry of the
// command kind. Past the nesting bound it is consumed without running.
bool MacroEngine::RunAsCommand(const ShortString& line) {
  ShortString firstWord = ExtractWord(1, line, kSpaceOnly);
  Trim(firstWord);
  UpperCaseInPlace(firstWord);
  if (FirstChar(firstWord) != '@') return false;
  const MacroEntry* entry = FindEntryOfKind(firstWord, kCommandKind);
  if (!entry) return false;
  const MacroCommand handler = entry->IsCommand() ? entry->Handler() : nullptr;
  if (handler && commandDepth_ < kMostNestedCommands) {
    ++commandDepth_;
    handler(*this, TrimLeft(line));
    --commandDepth_;
  }
  return true;
}

// Stops at the bound with the text of the last pass, or as soon as a pass
// leaves the text as it was: the table does not change during substitution,
// so every later pass would give the same text.
ShortString MacroEngine::Substitute(const ShortString& line) const {
  SubstitutedLine text(line);
  for (int pass = 0; pass < kMostSubstitutionPasses; ++pass) {
    const ShortString before = text.Text();
    SubstitutionPass(text);
    if (text.Text() == before) break;
  }
  return text.Text();
}

void MacroEngine::SubstitutionPass(SubstitutedLine& text) const {
  for (const auto& entry : table_) {
    if (entry->IsCommand() || entry->Kind() != kTextVariableKind) continue;
    text.Replace(entry->Name(), entry->Value(), entry->UpperValue(), profile_.replaceSearch);
  }
}

}  // namespace quorvex
