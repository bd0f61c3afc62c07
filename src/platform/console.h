#pragma once
// Raw console output: bytes go to standard output untranslated (CP866, CR LF
// as the program writes them), each call at once, so nothing is held back
// for a flush. Nothing is ever written to standard error.

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvex::platform {

void ConsoleWrite(std::string_view text);
// One line from its pieces, written whole: a path or a name never cuts it.
void ConsoleWrite(std::initializer_list<std::string_view> pieces);

// Tests capture the console into a string instead (nullptr: standard output).
void SetConsoleCapture(std::string* capture);

// Everything written to the console goes into text() while it lives.
class ConsoleCapture {
 public:
  ConsoleCapture() { SetConsoleCapture(&text_); }
  ~ConsoleCapture() { SetConsoleCapture(nullptr); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  const std::string& text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace quorvex::platform
