#pragma once
// Walks a whole text held in memory with the line rules of ReadLineZ (a line
// ends at a CR, a NUL or the end of the text; an LF right after the end is
// part of it), but never cuts a line: a rewrite keeps every byte of the lines
// it keeps.

#include <cstddef>
#include <string_view>

namespace quorvex {

class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  bool Next(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    std::size_t end = position_;
    while (end < text_.size() && !IsLineEnd(text_[end])) ++end;
    line = text_.substr(position_, end - position_);
    position_ = end + 1;
    if (end < text_.size() && position_ < text_.size() && text_[position_] == '\n') ++position_;
    return true;
  }

  // Where the next line starts; the size of the text once it is walked.
  std::size_t Position() const { return position_ < text_.size() ? position_ : text_.size(); }

  static bool IsLineEnd(char c) { return c == '\r' || c == '\0'; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace quorvex
