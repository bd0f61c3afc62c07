#pragma once
// The text variable a command changes, named by word 2 of its line. A command
// on a name that is not a text variable does nothing at all.
//
// Evaluating an argument may run a command that removes or redefines the
// target ('@length x @assign x 5'), so the target is looked up by name at
// every use and never held across an evaluation.

#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

class MacroEngine;
class MacroEntry;

class CommandTarget {
 public:
  CommandTarget(MacroEngine& engine, std::string_view line);

  bool Exists() const;
  // The current value, empty once the variable is gone.
  ShortString Value() const;
  // The current value with the variables in it resolved.
  ShortString ExpandedValue() const;
  // Into the variable of that name if there still is one; it keeps its place.
  void Store(std::string_view value) const;

 private:
  const MacroEntry* Find() const;

  MacroEngine& engine_;
  const ShortString name_;
};

}  // namespace quorvex
