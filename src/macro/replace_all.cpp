/*
 * Puts a variable's value in place of its name in a line. Searches run on an upper-cased copy, and
 * each edit goes into both the copy and the line, so a position found in one is the same place in
 * the other. Replace picks one of two search orders, and ReplaceAll wraps it for a single
 * variable.
 */
#include "macro/replace_all.h"

#include "fido/text.h"

namespace quorvex {
namespace {

constexpr int kMostRestartedReplacements = 254;

}  // namespace

SubstitutedLine::SubstitutedLine(std::string_view text) : text_(text), upperText_(UpperCase(text)) {}

bool SubstitutedLine::Replace(const ShortString& upperName, std::string_view value, const ShortString& upperValue,
                              ReplaceSearch search) {
  if (upperName.empty()) return false;
  return search == ReplaceSearch::RestartFromStart ? ReplaceRestartingFromStart(upperName, value, upperValue)
                                                   : ReplaceContinuingAfterValue(upperName, value, upperValue);
}

// upperValue must be as long as value: both texts then stay equally long, and the next position
// found in upperText_ also holds for text_.
void SubstitutedLine::Splice(std::size_t pos, std::size_t length, std::string_view value,
                             std::string_view upperValue) {
  text_.Erase(pos, length);
  text_.Insert(pos, value);
  upperText_.Erase(pos, length);
  upperText_.Insert(pos, upperValue);
}

bool SubstitutedLine::ReplaceContinuingAfterValue(const ShortString& upperName, std::string_view value,
                                                  const ShortString& upperValue) {
  bool replaced = false;
  // Searching on behind the value lets a value contain its own name: "a" replaced by "aa" turns
  // "a-a" into "aa-aa" and ends.
  for (std::size_t pos = Find(upperName, 0); pos != ShortString::npos; pos = Find(upperName, pos + value.size())) {
    Splice(pos, upperName.size(), value, upperValue);
    replaced = true;
  }
  return replaced;
}

bool SubstitutedLine::ReplaceRestartingFromStart(const ShortString& upperName, std::string_view value,
                                                 const ShortString& upperValue) {
  int replacements = 0;
  // The bound stops a value that contains its own name: "a" replaced by "aa" in the line "a" ends
  // after 254 rounds, at 255 characters.
  for (std::size_t pos = Find(upperName, 0); pos != ShortString::npos && replacements < kMostRestartedReplacements;
       pos = Find(upperName, 0)) {
    // A replacement that leaves the line as it was would be found and made
    // again at every restart up to the bound: the line is final already.
    const bool unchanged = text_.view().substr(pos, upperName.size()) == value;
    Splice(pos, upperName.size(), value, upperValue);
    ++replacements;
    if (unchanged) break;
  }
  return replacements > 0;
}

bool ReplaceAll(ShortString& text, std::string_view name, std::string_view value, ReplaceSearch search) {
  SubstitutedLine line(text);
  const bool replaced = line.Replace(UpperCase(name), value, UpperCase(value), search);
  text = line.Text();
  return replaced;
}

}  // namespace quorvex
