#pragma once
// Reads a template file line by line. CR, CR LF and a bare LF each end a
// line; a Ctrl-Z ends the file. Lines are cut at 255 characters and the rest
// of a longer line is skipped.

#include <cstdint>
#include <memory>
#include <string_view>

#include "fido/data_stream.h"
#include "fido/short_string.h"

namespace quorvex {

class TemplateLineReader {
 public:
  explicit TemplateLineReader(std::string_view path);
  // False when the file could not be opened; the DOS error code says why.
  bool IsOpen() const { return errorCode_ == 0; }
  std::uint32_t ErrorCode() const { return errorCode_; }
  // False at the end of the file.
  bool Next(ShortString& line);

 private:
  bool Fill();
  int NextByte();  // -1 at the end

  std::unique_ptr<DataStream> file_;
  std::uint32_t errorCode_ = 0;
  bool ended_ = false;
  char block_[4096];
  std::int32_t blockSize_ = 0;
  std::int32_t blockPos_ = 0;
};

}  // namespace quorvex
