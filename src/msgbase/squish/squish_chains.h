#pragma once
// The two doubly linked chains that run through the frames of a Squish data
// file: the message chain from begin_frame to last_frame and the free chain
// from free_frame to last_free_frame.
//
// Edits are planned in memory, on a copy of the base header, before a byte
// is written. Every frame an edit touches is read once and must be sound: at
// 256 or beyond, its room inside the file, carrying the frame id and the
// type of its chain, and linked back to the frame it was reached from. Any
// other frame is damage: the edit answers false, and nothing planned may
// then be written.

#include <cstdint>
#include <functional>
#include <map>

#include "msgbase/squish/squish_records.h"

namespace quorvex {

enum class SquishChain { Messages, Free };

class SquishChainEdit {
 public:
  // Reads the frame header at an offset; false when it cannot be read.
  using FrameReader = std::function<bool(std::uint32_t offset, SquishFrameHeader& frame)>;

  // The edits change header; fileSize is the data file's size before them.
  SquishChainEdit(SquishBaseHeader& header, std::uint64_t fileSize, FrameReader reader);

  // Whether a frame with this room at the offset lies past the base header
  // and inside the file.
  bool FitsInFile(std::uint32_t offset, std::uint32_t room) const;

  // The frame leaves its chain; its neighbours are joined. The frame's own
  // header is not changed.
  bool Unlink(SquishChain chain, std::uint32_t offset, const SquishFrameHeader& frame);
  // The frame goes between its prev_frame and next_frame, which must be
  // neighbours (or the ends of the chain).
  bool LinkBetween(SquishChain chain, std::uint32_t offset, const SquishFrameHeader& frame);
  // The frame becomes a free frame at the end of the free chain.
  bool Release(std::uint32_t offset, SquishFrameHeader& frame);
  // The first free frame whose room holds length bytes; offset 0 when none does.
  bool FirstFit(std::uint32_t length, std::uint32_t& offset, SquishFrameHeader& frame);

  // The frame headers changed since the last call, with their new values.
  std::map<std::uint32_t, SquishFrameHeader> TakeChanged();

 private:
  struct Touched {
    SquishFrameHeader frame;
    bool changed = false;
  };

  // The sound frame of the chain at the offset, read once; nullptr on damage.
  Touched* Touch(SquishChain chain, std::uint32_t offset);
  std::uint32_t& First(SquishChain chain);
  std::uint32_t& Last(SquishChain chain);
  // Makes the frame at neighbour point at to instead of from (next_frame
  // when forward, else prev_frame), or the end pointer when there is none.
  bool Repoint(SquishChain chain, std::uint32_t neighbour, bool forward, std::uint32_t from, std::uint32_t to);

  SquishBaseHeader& header_;
  std::uint64_t fileSize_;
  FrameReader reader_;
  std::map<std::uint32_t, Touched> touched_;
};

}  // namespace quorvex
