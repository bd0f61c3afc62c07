#pragma once
// One named entry of the macro table: a text variable, whose name is replaced
// by its value wherever it occurs in a line, or a command, which runs when a
// line begins with its name.

#include <cstdint>
#include <memory>
#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

class MacroEngine;

// A command receives the whole command line with its leading spaces removed,
// so its first argument is word 2.
using MacroCommand = void (*)(MacroEngine& engine, std::string_view line);

inline constexpr std::uint8_t kCommandKind = 1;
inline constexpr std::uint8_t kTextVariableKind = 2;

// Names compare trimmed of spaces and upper-cased (CP866).
ShortString NormaliseEntryName(std::string_view name);

class MacroEntry {
 public:
  static std::unique_ptr<MacroEntry> Variable(std::string_view name, std::string_view value, std::uint8_t kind);
  static std::unique_ptr<MacroEntry> Command(std::string_view name, MacroCommand handler, std::uint8_t kind);

  const ShortString& Name() const { return name_; }
  const ShortString& Value() const { return value_; }
  // The value upper-cased, for the case-insensitive substitution.
  const ShortString& UpperValue() const { return upperValue_; }
  // The tag a lookup by kind matches: kCommandKind for the commands of the
  // language, kTextVariableKind for every variable, or whatever an entry was
  // made with.
  std::uint8_t Kind() const { return kind_; }
  // Whether the entry was made as a command and so has a handler to run.
  bool IsCommand() const { return handler_ != nullptr; }
  MacroCommand Handler() const { return handler_; }

  void SetValue(std::string_view value);

 private:
  MacroEntry(std::string_view name, std::string_view value, std::uint8_t kind, MacroCommand handler);

  ShortString name_;
  ShortString value_;
  ShortString upperValue_;
  std::uint8_t kind_;
  MacroCommand handler_;  // none for a variable
};

}  // namespace quorvex
