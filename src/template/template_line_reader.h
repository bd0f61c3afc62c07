#pragma once
// Reads a template file line by line. CR, CR LF and a bare LF each end a
// line; a Ctrl-Z ends the file. Lines are cut at 255 characters and the rest
// of a longer line is skipped.

#include <cstdint>
#include <memory>
#include <string_view>

#include "fido/buffered_file.h"
#include "fido/profile.h"
#include "fido/short_string.h"

namespace quorvex {

class TemplateLineReader {
 public:
  // Opened read-only with the profile's access code.
  TemplateLineReader(std::string_view path, const Profile& profile);
  // False when the file could not be opened; the DOS error code says why.
  bool IsOpen() const { return openCode_ == 0; }
  std::uint32_t ErrorCode() const { return openCode_; }
  // False at the end of the file.
  bool Next(ShortString& line);

 private:
  bool Fill();
  int NextByte();  // -1 at the end

  BufferedFile file_;
  std::uint32_t openCode_;
  bool ended_ = false;
  char block_[4096];
  std::int32_t blockSize_ = 0;
  std::int32_t blockPos_ = 0;
};

}  // namespace quorvex
