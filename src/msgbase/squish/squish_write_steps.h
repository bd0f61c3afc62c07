#pragma once
// The writes that store a message in another frame of a Squish area, or
// take one out of its chains, one record at a time in the order the caller
// gives: each write leaves a state that a reader may meet, so the order must
// keep every chain it follows sound (next_frame from begin_frame and from
// free_frame, and the index). The base header is written only by a step
// that changes one of the fields it takes from the planned header.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "msgbase/squish/squish_files.h"
#include "msgbase/squish/squish_records.h"

namespace quorvex {

class SquishWriteSteps {
 public:
  using Placed = SquishFiles::Placed;
  using Field = std::uint32_t SquishBaseHeader::*;
  using FrameSet = std::map<std::uint32_t, SquishFrameHeader>;
  struct Step {
    bool toIndex = false;  // else to the data file
    Placed place;
  };

  // From the base header as the disk holds it.
  explicit SquishWriteSteps(const SquishBaseHeader& onDisk) : header_(onDisk) {}

  void Data(Placed place) { steps_.push_back({false, std::move(place)}); }
  void Frame(std::uint32_t offset, const SquishFrameHeader& frame);
  void Index(Placed place) { steps_.push_back({true, std::move(place)}); }
  // The fields as planned, in one write of the base header when any changed.
  void Fields(const SquishBaseHeader& planned, std::initializer_list<Field> fields);
  // The frame at the offset as an edit planned it; at offset 0, the end of
  // its chain, the fields of the base header that hold that end.
  void FrameOrFields(std::uint32_t offset, const FrameSet& frames, const SquishBaseHeader& planned,
                     std::initializer_list<Field> fields);

  // Whatever field of the planned header no step wrote yet.
  void Rest(const SquishBaseHeader& planned);

  const std::vector<Step>& Steps() const { return steps_; }

 private:
  SquishBaseHeader header_;  // as the steps so far leave it
  std::vector<Step> steps_;
};

}  // namespace quorvex
