#pragma once
// The entries of a template file: every line that is not empty, no comment
// and holds a colon, split into its key and value, with its line number.

#include <cstdint>
#include <string_view>

#include "fido/profile.h"
#include "fido/short_string.h"
#include "template/template_line_reader.h"

namespace quorvex {

struct TemplateEntry {
  std::int32_t line = 0;  // counted from 1, as the line reader ends lines
  ShortString key;        // up to the first colon, as written
  ShortString value;      // everything after the first space
};

class TemplateEntryReader {
 public:
  TemplateEntryReader(std::string_view path, const Profile& profile) : lines_(path, profile) {}
  bool IsOpen() const { return lines_.IsOpen(); }
  std::uint32_t ErrorCode() const { return lines_.ErrorCode(); }
  // False at the end of the file.
  bool Next(TemplateEntry& entry);

 private:
  TemplateLineReader lines_;
  std::int32_t lineNumber_ = 0;
};

}  // namespace quorvex
