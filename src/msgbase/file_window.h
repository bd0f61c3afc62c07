#pragma once
// One block of a base file held in memory, so that a walk decodes its
// records where they lie: a read through the stream fills the window, and
// each record inside it then costs no stream call and no copy. The window
// trusts what it holds until it is told to forget it: whoever writes the
// file forgets the window first.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fido/buffered_file.h"
#include "fido/data_stream.h"

namespace quorvex {

// A whole block of the streams' read-ahead: a read of it goes from the file
// straight into the window, and a walk asks the file as often as before.
inline constexpr std::size_t kFileWindowSize = kReadAheadSize;

class FileWindow {
 public:
  // count bytes (at most kFileWindowSize) of the file at offset; nullptr when
  // the file, of the size given, holds fewer or could not be read. The view
  // lasts until the next call.
  const unsigned char* View(DataStream& file, std::int64_t fileSize, std::int64_t offset, std::size_t count) {
    if (offset >= start_ && offset - start_ <= static_cast<std::int64_t>(fill_) &&
        count <= fill_ - static_cast<std::size_t>(offset - start_)) {
      return block_.get() + (offset - start_);
    }
    return Fill(file, fileSize, offset, count);
  }
  // count bytes at offset into out: through the window when they fit in it,
  // straight from the file when they are more. False when the file, of the
  // size given, holds fewer or could not be read.
  bool Read(DataStream& file, std::int64_t fileSize, std::int64_t offset, void* out, std::size_t count);
  void Forget() { fill_ = 0; }

 private:
  // The window anew from offset on: as much of the file as it takes.
  const unsigned char* Fill(DataStream& file, std::int64_t fileSize, std::int64_t offset, std::size_t count);

  std::unique_ptr<unsigned char[]> block_;
  std::int64_t start_ = 0;
  std::size_t fill_ = 0;
};

}  // namespace quorvex
