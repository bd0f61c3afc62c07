#include "fido/data_stream.h"

#include <algorithm>
#include <cstring>

namespace quorvex {

void DataStream::CopyFrom(DataStream& source, std::int32_t count) {
  constexpr std::int32_t kBlock = 1024;
  unsigned char block[kBlock];
  while (count > 0) {
    const std::int32_t n = std::min(count, kBlock);
    const std::int32_t got = std::clamp(source.Read(block, n), 0, n);
    // A source that ran short gives zeros, never stale bytes of the block.
    std::memset(block + got, 0, static_cast<std::size_t>(n - got));
    Write(block, n);
    count -= n;
  }
}

}  // namespace quorvex
