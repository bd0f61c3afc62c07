#pragma once
// Everything written to the console goes into text() instead, while the
// capture lives.

#include <string>
#include <string_view>

#include "support/scoped_environment.h"

namespace quorvex::testing {

class ConsoleCapture : public ScopedEnvironment {
 public:
  void ConsoleWrite(std::string_view text) override { text_.append(text); }
  const std::string& text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace quorvex::testing
