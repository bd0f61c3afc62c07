/*
 * Plans changes to the two chains: Touch reads frame headers into touched_, Repoint changes links
 * there or the chain ends in the caller's base header, and TakeChanged hands out what has to be
 * written. Edits share touched_, so a later one sees the links an earlier one set. An edit that
 * answers false may already have changed one side, so the header copy and this object are both
 * spent then.
 */
#include "msgbase/squish/squish_chains.h"

#include <utility>

namespace quorvex {

namespace {

std::uint16_t FrameTypeOf(SquishChain chain) {
  return chain == SquishChain::Messages ? kSquishMessageFrame : kSquishFreeFrame;
}

}  // namespace

SquishChainEdit::SquishChainEdit(SquishBaseHeader& header, std::uint64_t fileSize, FrameReader reader)
    : header_(header), fileSize_(fileSize), reader_(std::move(reader)) {}

bool SquishChainEdit::FitsInFile(std::uint32_t offset, std::uint32_t room) const {
  return offset >= kSquishBaseHeaderSize &&
         std::uint64_t{offset} + kSquishFrameHeaderSize + room <= fileSize_;
}

std::uint32_t& SquishChainEdit::First(SquishChain chain) {
  return chain == SquishChain::Messages ? header_.begin_frame : header_.free_frame;
}

std::uint32_t& SquishChainEdit::Last(SquishChain chain) {
  return chain == SquishChain::Messages ? header_.last_frame : header_.last_free_frame;
}

// The type is checked on each call, not just at the read, because Release can turn a frame held
// here into a free one. The pointer stays good while other frames are added, as map entries do not
// move.
SquishChainEdit::Touched* SquishChainEdit::Touch(SquishChain chain, std::uint32_t offset) {
  auto found = touched_.find(offset);
  if (found == touched_.end()) {
    SquishFrameHeader frame;
    if (!FitsInFile(offset, 0) || !reader_(offset, frame) || frame.id != kSquishFrameId ||
        !FitsInFile(offset, frame.frame_length)) {
      return nullptr;
    }
    found = touched_.emplace(offset, Touched{frame}).first;
  }
  return found->second.frame.frame_type == FrameTypeOf(chain) ? &found->second : nullptr;
}

// Unlinking 500 from between 300 and 700 sets next_frame of 300 from 500 to 700, then prev_frame
// of 700 from 500 to 300. A link that does not hold the expected old value stops the edit.
bool SquishChainEdit::Repoint(SquishChain chain, std::uint32_t neighbour, bool forward, std::uint32_t from,
                              std::uint32_t to) {
  if (neighbour == 0) {
    std::uint32_t& end = forward ? First(chain) : Last(chain);
    if (end != from) return false;
    end = to;
    return true;
  }
  // A frame that is its own neighbour, or both neighbours at once, closes a cycle.
  if (neighbour == from || neighbour == to) return false;
  Touched* touched = Touch(chain, neighbour);
  if (!touched) return false;
  std::uint32_t& link = forward ? touched->frame.next_frame : touched->frame.prev_frame;
  if (link != from) return false;
  link = to;
  touched->changed = true;
  return true;
}

bool SquishChainEdit::Unlink(SquishChain chain, std::uint32_t offset, const SquishFrameHeader& frame) {
  return Repoint(chain, frame.prev_frame, true, offset, frame.next_frame) &&
         Repoint(chain, frame.next_frame, false, offset, frame.prev_frame);
}

// The neighbours still point at each other, so the old link of each is the other one; in an empty
// chain both are 0, and First and Last go from 0 to offset.
bool SquishChainEdit::LinkBetween(SquishChain chain, std::uint32_t offset, const SquishFrameHeader& frame) {
  return Repoint(chain, frame.prev_frame, true, frame.next_frame, offset) &&
         Repoint(chain, frame.next_frame, false, frame.prev_frame, offset);
}

// The old links in frame are overwritten here, so an Unlink that needs them comes first.
bool SquishChainEdit::Release(std::uint32_t offset, SquishFrameHeader& frame) {
  frame.frame_type = kSquishFreeFrame;
  frame.next_frame = 0;
  frame.prev_frame = header_.last_free_frame;
  if (!LinkBetween(SquishChain::Free, offset, frame)) return false;
  touched_[offset] = Touched{frame, true};
  return true;
}

// With rooms of 100, 400 and 250 in chain order, a length of 200 takes the 400. A walk that finds
// none succeeds only if it ended at last_free_frame.
bool SquishChainEdit::FirstFit(std::uint32_t length, std::uint32_t& offset, SquishFrameHeader& frame) {
  // A sound chain visits no frame twice, so a longer walk is a cycle.
  const std::uint64_t mostSteps = fileSize_ / kSquishFrameHeaderSize;
  std::uint32_t previous = 0;
  offset = header_.free_frame;
  for (std::uint64_t steps = 0; offset != 0; ++steps) {
    const Touched* touched = Touch(SquishChain::Free, offset);
    if (!touched || touched->frame.prev_frame != previous || steps >= mostSteps) return false;
    frame = touched->frame;
    if (frame.frame_length >= length) return true;
    previous = offset;
    offset = frame.next_frame;
  }
  return header_.last_free_frame == previous;
}

std::map<std::uint32_t, SquishFrameHeader> SquishChainEdit::TakeChanged() {
  std::map<std::uint32_t, SquishFrameHeader> changed;
  for (auto& [offset, touched] : touched_) {
    if (!touched.changed) continue;
    changed.emplace(offset, touched.frame);
    touched.changed = false;
  }
  return changed;
}

}  // namespace quorvex
