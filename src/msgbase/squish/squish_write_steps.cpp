/*
 * Collects writes in call order while header_ runs ahead to what the disk will hold after them, so
 * each base header write from Fields carries only the changes due by then. Nothing is written
 * here.
 */
#include "msgbase/squish/squish_write_steps.h"

namespace quorvex {

void SquishWriteSteps::Frame(std::uint32_t offset, const SquishFrameHeader& frame) {
  Data(SquishFiles::FramePlace(offset, frame));
}

void SquishWriteSteps::Fields(const SquishBaseHeader& planned, std::initializer_list<Field> fields) {
  bool changed = false;
  for (Field field : fields) {
    // The copying goes on after the first difference, so one write carries the whole group.
    changed = changed || header_.*field != planned.*field;
    header_.*field = planned.*field;
  }
  if (changed) Data(SquishFiles::HeaderPlace(header_));
}

void SquishWriteSteps::Rest(const SquishBaseHeader& planned) {
  if (EncodeSquishBaseHeader(planned) == EncodeSquishBaseHeader(header_)) return;
  header_ = planned;
  Data(SquishFiles::HeaderPlace(header_));
}

void SquishWriteSteps::FrameOrFields(std::uint32_t offset, const FrameSet& frames, const SquishBaseHeader& planned,
                                     std::initializer_list<Field> fields) {
  if (offset == 0) {
    Fields(planned, fields);
    return;
  }
  const auto found = frames.find(offset);
  // A frame the set lacks adds no step.
  if (found != frames.end()) Frame(offset, found->second);
}

}  // namespace quorvex
