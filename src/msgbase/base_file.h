#pragma once
// The files of a message base: opened with the profile's access code
// through the platform environment, read and written whole at stated
// offsets, cut back after a failed write, and their sizes known.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fido/buffered_file.h"
#include "fido/data_stream.h"
#include "fido/profile.h"

namespace quorvex {

// The file opened in a platform open mode; nullptr when it could not be.
std::unique_ptr<BufferedFile> OpenBaseFile(std::string_view name, int mode, const Profile& profile);

// count bytes from the offset, into room for them or into a string; false
// when the file gave fewer. A failure an earlier call left is cleared first:
// one failed transfer never fails the next.
bool ReadExactly(DataStream& file, std::int64_t offset, void* out, std::int32_t count);
bool ReadExactly(DataStream& file, std::int64_t offset, std::int32_t count, std::string& bytes);
// The whole file; false for one larger than a string of 32-bit length.
bool ReadWholeFile(DataStream& file, std::string& bytes);
// The bytes at the offset, flushed; false when the file refused them.
bool WriteFlushed(DataStream& file, std::int64_t offset, std::string_view bytes);
// After a failed write: a file that grew past end ends there again.
void CutBack(DataStream& file, std::int64_t end);

// The size of a base file as it last told it: under the area's lock only
// our own writes change the files, so a walk asks once, not once per
// record. A size the file could not tell is asked again next time; a write
// forgets it.
class KnownSize {
 public:
  // Asked once per record of a walk: the known size is answered inline.
  std::int64_t Of(DataStream& file) { return size_ >= 0 ? size_ : Ask(file); }
  void Forget() { size_ = -1; }

 private:
  std::int64_t Ask(DataStream& file);

  std::int64_t size_ = -1;
};

}  // namespace quorvex
