#pragma once
// The lines of --check: one per problem, named by the template, the line
// and the key it comes from, in line order within each template, and one
// summary line at the end.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fido/short_string.h"

namespace quorvex {

class CheckLog {
 public:
  // "PATH:LINE: KEY: TEXT", kept until the template ends; a line of 0, for a
  // setting that no template gave, is left out and comes last.
  void Problem(std::string_view templatePath, std::int32_t line, std::string_view key, std::string_view text);
  // Writes the problems of the template in line order.
  void EndTemplate();
  void UnreadableTemplate(std::string_view path, std::uint32_t code);
  void UnknownArgument(std::string_view argument);
  void Summary(std::size_t arguments);
  bool Clean() const { return problems_ == 0; }

 private:
  struct Pending {
    std::int32_t line;
    ShortString path, key, text;
  };
  std::vector<Pending> pending_;
  std::int32_t problems_ = 0;
};

}  // namespace quorvex
