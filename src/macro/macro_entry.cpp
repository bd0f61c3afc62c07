/*
 * Builds the entries of the macro table and keeps each upper-cased value in step with its value.
 * Both factories go through one private constructor, which normalises the name; a null handler
 * marks a variable.
 */
#include "macro/macro_entry.h"

#include "fido/text.h"

namespace quorvex {

ShortString NormaliseEntryName(std::string_view name) {
  ShortString normalised(name);
  Trim(normalised);
  UpperCaseInPlace(normalised);
  return normalised;
}

MacroEntry::MacroEntry(std::string_view name, std::string_view value, std::uint8_t kind, MacroCommand handler)
    : name_(NormaliseEntryName(name)), value_(value), upperValue_(UpperCase(value)), kind_(kind), handler_(handler) {}

void MacroEntry::SetValue(std::string_view value) {
  value_.Assign(value);
  // Reads the stored copy, because value may have been a view into the text just overwritten.
  upperValue_ = UpperCase(value_);
}

std::unique_ptr<MacroEntry> MacroEntry::Variable(std::string_view name, std::string_view value, std::uint8_t kind) {
  return std::unique_ptr<MacroEntry>(new MacroEntry(name, value, kind, nullptr));
}

// Given a null handler, IsCommand is false, yet under kCommandKind a line starting with this name
// is still consumed, running nothing.
std::unique_ptr<MacroEntry> MacroEntry::Command(std::string_view name, MacroCommand handler, std::uint8_t kind) {
  return std::unique_ptr<MacroEntry>(new MacroEntry(name, {}, kind, handler));
}

}  // namespace quorvex
