#pragma once
// A name or the subject of an open JAM message: viewed in the subfields as
// they were read, so a message judged by its names copies none of them, or
// held here once it is set.

#include <string_view>

#include "fido/short_string.h"

namespace quorvex {

class JamHeaderText {
 public:
  // The view must last as long as the message stays open.
  void View(std::string_view read) { text_ = read; }
  void Set(std::string_view text) {
    held_ = text;
    text_ = held_.view();
  }
  void Clear() { text_ = {}; }
  std::string_view Text() const { return text_; }

 private:
  std::string_view text_;
  ShortString held_;
};

}  // namespace quorvex
