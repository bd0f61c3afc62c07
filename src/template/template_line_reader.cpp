/*
 * Cuts a file into lines out of a block buffer: Next takes single bytes from NextByte, which lets
 * Fill load the next block once the current one is used up. A read that brings nothing, or a
 * Ctrl-Z, sets ended_ for good, so later calls keep answering false.
 */
#include "template/template_line_reader.h"

namespace quorvex {

namespace {

constexpr char kCtrlZ = 26;

}  // namespace

TemplateLineReader::TemplateLineReader(std::string_view path, const Profile& profile)
    : file_(path, kModeReadOnly, profile), openCode_(file_.SystemErrorCode()) {}

bool TemplateLineReader::Fill() {
  if (ended_) return false;
  blockSize_ = file_.Read(block_, sizeof block_);
  blockPos_ = 0;
  if (blockSize_ <= 0) ended_ = true;
  return !ended_;
}

int TemplateLineReader::NextByte() {
  if (blockPos_ >= blockSize_ && !Fill()) return -1;
  // Unsigned, so that a byte of 0xFF comes back as 255 and is not taken for the -1 of the end.
  const unsigned char c = static_cast<unsigned char>(block_[blockPos_++]);
  if (c == kCtrlZ) {
    ended_ = true;
    // Makes the bytes behind the Ctrl-Z unreachable, while ended_ keeps Fill from loading more.
    blockSize_ = 0;
    return -1;
  }
  return c;
}

bool TemplateLineReader::Next(ShortString& line) {
  line.clear();
  int c = NextByte();
  if (c < 0) return false;
  for (; c >= 0; c = NextByte()) {
    if (c == '\n') return true;
    if (c == '\r') {
      // An LF right after the CR belongs to the same line end.
      if (blockPos_ >= blockSize_) Fill();
      if (blockPos_ < blockSize_ && block_[blockPos_] == '\n') ++blockPos_;
      return true;
    }
    line.Append(static_cast<char>(c));  // cut at 255, the rest is skipped
  }
  // The file ended without a line end; what was gathered still counts as a line.
  return true;
}

}  // namespace quorvex
