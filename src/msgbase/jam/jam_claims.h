#pragma once
// What the records of a JAM area claim past the ends of its header and text
// files: a live index record claims the fixed header at its HdrOffset, a
// header that lies inside the file also its subfields and its text. Only
// damage claims anything there. New headers and texts are placed where they
// meet no claim, so a damaged record never comes to point at what is
// written: it keeps pointing at nothing.

#include <cstdint>
#include <vector>

#include "fido/data_stream.h"
#include "msgbase/jam/jam_index.h"

namespace quorvex {

// Claimed regions of one file, each from its start to before its end.
class JamClaims {
 public:
  void Add(std::int64_t start, std::int64_t end);
  // The first offset at or behind end where length bytes meet no claim.
  std::int64_t PlaceFor(std::int64_t end, std::int64_t length) const;

 private:
  struct Region {
    std::int64_t start, end;
  };
  std::vector<Region> regions_;  // by their starts
};

struct JamAreaClaims {
  JamClaims headers, texts;
};

// Reads the fixed header of every live record inside the header file; false
// when one of them, or a record, cannot be read.
bool FindClaims(JamIndex& index, DataStream& headers, std::int64_t headersSize, std::int64_t textsSize,
                JamAreaClaims& claims);

}  // namespace quorvex
