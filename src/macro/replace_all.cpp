#include "macro/replace_all.h"

#include "fido/text.h"

namespace quorvex {
namespace {

constexpr int kMostRestartedReplacements = 254;

// The line and its upper-cased copy, edited side by side so the copy need not
// be made again after each replacement.
class SearchedLine {
 public:
  SearchedLine(ShortString& text, std::string_view name, std::string_view value)
      : text_(text),
        upperText_(UpperCase(text)),
        upperName_(UpperCase(name)),
        value_(value),
        upperValue_(UpperCase(value)) {}

  bool HasName() const { return !upperName_.empty(); }
  std::size_t Find(std::size_t from) const { return upperText_.find(upperName_, from); }

  // Replaces the name at pos; answers the position behind the inserted value.
  std::size_t ReplaceAt(std::size_t pos) {
    Splice(text_, pos, value_);
    Splice(upperText_, pos, upperValue_);
    return pos + value_.size();
  }

 private:
  void Splice(ShortString& line, std::size_t pos, std::string_view insert) const {
    line.Erase(pos, upperName_.size());
    line.Insert(pos, insert);
  }

  ShortString& text_;
  ShortString upperText_;
  const ShortString upperName_;
  const ShortString value_;
  const ShortString upperValue_;
};

bool ReplaceContinuingAfterValue(SearchedLine& line) {
  bool replaced = false;
  for (std::size_t pos = line.Find(0); pos != ShortString::npos; pos = line.Find(line.ReplaceAt(pos))) {
    replaced = true;
  }
  return replaced;
}

bool ReplaceRestartingFromStart(SearchedLine& line) {
  int replacements = 0;
  for (std::size_t pos = line.Find(0); pos != ShortString::npos && replacements < kMostRestartedReplacements;
       pos = line.Find(0)) {
    line.ReplaceAt(pos);
    ++replacements;
  }
  return replacements > 0;
}

}  // namespace

bool ReplaceAll(ShortString& text, std::string_view name, std::string_view value, ReplaceSearch search) {
  SearchedLine line(text, name, value);
  if (!line.HasName()) return false;
  return search == ReplaceSearch::RestartFromStart ? ReplaceRestartingFromStart(line)
                                                   : ReplaceContinuingAfterValue(line);
}

}  // namespace quorvex
