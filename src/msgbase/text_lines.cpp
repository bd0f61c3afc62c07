// The text of the open message, line by line.

#include <algorithm>
#include <cstring>
#include <string>

#include "msgbase/line_cursor.h"
#include "msgbase/message_base.h"

namespace quorvex {

namespace {

constexpr std::int32_t kLineBlock = 1024;
constexpr char kCr = '\r';
constexpr char kLf = '\n';

}  // namespace

// Reads blocks until a line end or the end of the text, then seeks to where the next line starts,
// since a block may run past it. The buffer needs max + 1 bytes. With max 255, a line of 300
// characters keeps 255; the other 45 are skipped, not returned by the next call.
void MessageBase::ReadLineZ(char* buffer, std::uint16_t max) {
  std::size_t taken = 0;
  char block[kLineBlock];
  DataStream* text = Text();
  while (!EndOfText()) {
    const std::int64_t start = text->GetPos();
    const std::int32_t got = text->Read(block, kLineBlock);
    if (got <= 0) break;
    const char* end = std::find_if(block, block + got, IsLineEnd);
    const std::size_t length = static_cast<std::size_t>(end - block);
    const std::size_t kept = std::min<std::size_t>(length, max - taken);
    std::memcpy(buffer + taken, block, kept);
    taken += kept;
    // No line end in this block, and the stream already stands behind it.
    if (end == block + got) continue;
    // Just past the line end, and past an LF that follows it.
    std::int64_t next = start + static_cast<std::int64_t>(length) + 1;
    char following = 0;
    if (next < start + got) {
      following = block[length + 1];
    } else {
      // The line end was the last byte read, so an LF after it shows only by reading one more; at
      // the end of the text that read fails and nothing more is skipped.
      text->Seek(next);
      if (text->Read(&following, 1) != 1) following = 0;
    }
    if (following == kLf) ++next;
    text->Seek(next);
    break;
  }
  buffer[taken] = '\0';
}

ShortString MessageBase::ReadLine() {
  char buffer[ShortString::kMax + 1];
  ReadLineZ(buffer, ShortString::kMax);
  return ShortString(buffer);
}

void MessageBase::WriteLineZ(const char* line) {
  DataStream* text = Text();
  if (!text) return;
  text->Write(line, static_cast<std::int32_t>(std::strlen(line)));
  text->Write(&kCr, 1);
}

// The copy supplies the NUL that a view need not have; a NUL inside the text ends the line early.
void MessageBase::WriteLine(std::string_view text) { WriteLineZ(std::string(text).c_str()); }

bool MessageBase::FindLineZ(const char* prefix, char* buffer, std::uint16_t max) {
  const std::string_view wanted(prefix);
  SetTextPos(0);
  buffer[0] = '\0';
  while (!EndOfText()) {
    ReadLineZ(buffer, max);
    const std::string_view line(buffer);
    // The line must go beyond the prefix: ABC finds ABCD but not ABC alone. Lines are cut to max,
    // so max must exceed the prefix length.
    if (line.size() > wanted.size() && line.starts_with(wanted)) return true;
  }
  return false;
}

bool MessageBase::FindLine(std::string_view prefix, ShortString& line) {
  char buffer[ShortString::kMax + 1];
  const bool found = FindLineZ(std::string(prefix).c_str(), buffer, ShortString::kMax);
  // Set even without a match, when it holds the last line read.
  line = ShortString(buffer);
  return found;
}

bool MessageBase::RewriteLines(std::string_view prefix, const std::string_view* replacement) {
  const std::string text = WholeText();
  std::string rewritten;
  rewritten.reserve(text.size() + (replacement ? replacement->size() + 1 : 1));
  bool matched = false;
  LineCursor lines(text);
  for (std::string_view line; lines.Next(line);) {
    // Unlike in FindLineZ, a line equal to the prefix matches too.
    const bool match = line.starts_with(prefix);
    matched = matched || match;
    if (match && !replacement) continue;
    const std::string_view kept = match ? *replacement : line;
    EndBeforeLine(rewritten, kept);
    rewritten.append(kept).push_back(kCr);
  }
  // The rebuilt copy is dropped: the replacement goes in front of the original text, whose own
  // line ends stay as they were.
  if (!matched && replacement) {
    rewritten.assign(*replacement).push_back(kCr);
    EndBeforeLine(rewritten, text);
    rewritten.append(text);
  }
  ReplaceWholeText(rewritten);
  return matched;
}

void MessageBase::ReplaceLineZ(const char* prefix, const char* line) {
  const std::string_view replacement(line);
  RewriteLines(prefix, &replacement);
}

void MessageBase::ReplaceLine(std::string_view prefix, std::string_view line) {
  ReplaceLineZ(std::string(prefix).c_str(), std::string(line).c_str());
}

void MessageBase::DeleteLinesZ(const char* prefix) { RewriteLines(prefix, nullptr); }

void MessageBase::DeleteLines(std::string_view prefix) { DeleteLinesZ(std::string(prefix).c_str()); }

}  // namespace quorvex
