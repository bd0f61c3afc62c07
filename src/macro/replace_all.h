#pragma once
// The substitution of variables into a line: every occurrence of a name,
// matched case-insensitively anywhere (also inside longer words), is replaced
// by the value. The line is cut at 255 characters.

#include <string_view>

#include "fido/profile.h"
#include "fido/short_string.h"

namespace quorvex {

// A line during substitution, with its upper-cased copy edited beside it, so
// the line is upper-cased once, not once per variable.
class SubstitutedLine {
 public:
  explicit SubstitutedLine(std::string_view text);

  // Replaces every occurrence of a name given upper-cased; answers whether
  // anything was replaced. ContinueAfterValue searches on behind each
  // inserted value; RestartFromStart searches the whole line again after each
  // replacement and stops after 254 replacements. An empty name matches
  // nothing.
  bool Replace(const ShortString& upperName, std::string_view value, const ShortString& upperValue,
               ReplaceSearch search);
  const ShortString& Text() const { return text_; }

 private:
  std::size_t Find(const ShortString& upperName, std::size_t from) const { return upperText_.find(upperName, from); }
  void Splice(std::size_t pos, std::size_t length, std::string_view value, std::string_view upperValue);
  bool ReplaceContinuingAfterValue(const ShortString& upperName, std::string_view value, const ShortString& upperValue);
  bool ReplaceRestartingFromStart(const ShortString& upperName, std::string_view value, const ShortString& upperValue);

  ShortString text_;
  ShortString upperText_;
};

// One variable into one line.
bool ReplaceAll(ShortString& text, std::string_view name, std::string_view value, ReplaceSearch search);

}  // namespace quorvex
