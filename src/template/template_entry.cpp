/*
 * Filters the lines of a template down to its entries and splits each into key and value.
 */
#include "template/template_entry.h"

#include "fido/text.h"

namespace quorvex {

namespace {

bool IsComment(const ShortString& line) {
  const char first = line[0];
  return first == '%' || first == '/' || first == ';';
}

bool IsEntry(const ShortString& line) {
  // The test for an empty line comes first, because IsComment reads the first character.
  return !line.empty() && !IsComment(line) && line.find(':') != ShortString::npos;
}

}  // namespace

bool TemplateEntryReader::Next(TemplateEntry& entry) {
  static const CharSet kColon = MakeCharSet(":");
  ShortString line;
  while (lines_.Next(line)) {
    // Skipped lines count too, so the number stays the line's place in the file.
    ++lineNumber_;
    if (!IsEntry(line)) continue;
    entry.line = lineNumber_;
    entry.key = ExtractWord(1, line, kColon);
    entry.value = WordTail(line, 1);
    return true;
  }
  return false;
}

}  // namespace quorvex
