#pragma once
// Walks a whole text held in memory with the line rules of ReadLineZ (a CR
// or a NUL ends a line, an LF right after it belongs to the end), but never
// cuts a line: a rewrite keeps every byte of the lines it keeps.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex {

inline bool IsLineEnd(char c) { return c == '\r' || c == '\0'; }

// Behind a line's CR, an LF is read as part of that end: a line that starts
// with one is put behind a CR LF end instead, so its LF stays its own.
inline void EndBeforeLine(std::string& text, std::string_view line) {
  if (line.starts_with('\n') && !text.empty() && text.back() == '\r') text.push_back('\n');
}

class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  // The next line without its end; false after the last.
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

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace quorvex
