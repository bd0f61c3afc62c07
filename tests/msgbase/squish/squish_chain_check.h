#pragma once
// Whether the frames of a Squish area are sound, read from the bytes alone:
// both chains walk from their first frame to their last, linked both ways;
// every frame between the base header and end_frame lies on exactly one of
// them, the frames following each other without a gap; the message chain
// holds num_msg frames, which are the frames of the first num_msg index
// records. Header-only, so the end-to-end tests can use it too.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "support/test_support.h"

namespace quorvex::testing {

namespace squish_check {

// Walks a chain; frames maps each frame seen to its room. Answers the faults found.
inline std::string WalkChain(std::string_view sqd, std::size_t firstField, std::uint16_t type,
                             std::map<std::uint32_t, std::uint32_t>& frames, std::set<std::uint32_t>& chain) {
  const std::string name = type == 0 ? "message chain" : "free chain";
  const std::uint32_t first = GetLe32(sqd, firstField);
  const std::uint32_t last = GetLe32(sqd, firstField + 4);
  std::uint32_t previous = 0;
  for (std::uint32_t at = first; at != 0; at = GetLe32(sqd, at + 4)) {
    if (at < 256 || std::size_t{at} + 28 > sqd.size()) {
      return name + ": frame " + std::to_string(at) + " outside the file\n";
    }
    if (GetLe32(sqd, at) != 0xAFAE4453) return name + ": no frame id at " + std::to_string(at) + "\n";
    if (GetLe16(sqd, at + 24) != type) return name + ": frame " + std::to_string(at) + " of the other type\n";
    if (GetLe32(sqd, at + 8) != previous) return name + ": frame " + std::to_string(at) + " links back wrongly\n";
    if (!frames.emplace(at, GetLe32(sqd, at + 12)).second) {
      return name + ": frame " + std::to_string(at) + " reached twice\n";
    }
    chain.insert(at);
    previous = at;
  }
  return previous == last ? "" : name + ": ends at " + std::to_string(previous) + ", not at its last frame\n";
}

// Walks a chain forward as a reader does; answers the faults found.
inline std::string WalkForward(std::string_view sqd, std::size_t firstField, std::uint16_t type,
                               std::set<std::uint32_t>& seen) {
  const std::string name = type == 0 ? "message chain" : "free chain";
  const std::uint64_t endFrame = GetLe32(sqd, 120);
  for (std::uint32_t at = GetLe32(sqd, firstField); at != 0; at = GetLe32(sqd, at + 4)) {
    if (at < 256 || std::size_t{at} + 28 > sqd.size()) {
      return name + ": frame " + std::to_string(at) + " outside the file\n";
    }
    if (GetLe32(sqd, at) != 0xAFAE4453 || GetLe16(sqd, at + 24) != type) {
      return name + ": no frame of its own at " + std::to_string(at) + "\n";
    }
    if (std::uint64_t{at} + 28 + GetLe32(sqd, at + 12) > endFrame) {
      return name + ": frame " + std::to_string(at) + " behind end_frame\n";
    }
    if (!seen.insert(at).second) return name + ": frame " + std::to_string(at) + " reached twice\n";
  }
  return "";
}

}  // namespace squish_check

// Empty when the area is sound; otherwise what is wrong.
inline std::string SquishChainFaults(std::string_view sqd, std::string_view sqi) {
  if (sqd.size() < 256) return "no base header\n";
  std::map<std::uint32_t, std::uint32_t> frames;  // offset -> room
  std::set<std::uint32_t> messages, free;
  std::string faults = squish_check::WalkChain(sqd, 104, 0, frames, messages) +
                       squish_check::WalkChain(sqd, 112, 1, frames, free);
  if (!faults.empty()) return faults;
  const std::uint32_t numMsg = GetLe32(sqd, 4);
  if (messages.size() != numMsg) {
    faults += "num_msg " + std::to_string(numMsg) + ", message chain " + std::to_string(messages.size()) + "\n";
  }
  std::set<std::uint32_t> indexed;
  for (std::uint32_t i = 0; i < numMsg && (i + 1) * 12 <= sqi.size(); ++i) indexed.insert(GetLe32(sqi, i * 12));
  if (indexed != messages) faults += "the index names other frames than the message chain\n";
  std::uint64_t expected = 256;
  for (const auto& [offset, room] : frames) {
    if (offset != expected) faults += "frame " + std::to_string(offset) + " after a gap or an overlap\n";
    expected = std::uint64_t{offset} + 28 + room;
  }
  const std::uint32_t endFrame = GetLe32(sqd, 120);
  if (expected != endFrame || endFrame != sqd.size()) {
    faults += "frames end at " + std::to_string(expected) + ", end_frame " + std::to_string(endFrame) +
              ", file size " + std::to_string(sqd.size()) + "\n";
  }
  return faults;
}

// What a reader meets that is not sound, where a write stopped halfway
// may leave the backward links behind and a frame on no chain: walking
// next_frame from begin_frame and from free_frame reaches only frames of
// that chain, inside end_frame, none twice; end_frame lies inside the
// file; every index record up to num_msg leads to a message frame. Empty
// when all is sound.
inline std::string SquishReaderFaults(std::string_view sqd, std::string_view sqi) {
  if (sqd.size() < 256) return "no base header\n";
  if (GetLe32(sqd, 120) > sqd.size()) return "end_frame past the end of the file\n";
  std::set<std::uint32_t> seen;
  std::string faults = squish_check::WalkForward(sqd, 104, 0, seen) + squish_check::WalkForward(sqd, 112, 1, seen);
  const std::uint32_t numMsg = GetLe32(sqd, 4);
  for (std::uint32_t i = 0; i < numMsg && (i + 1) * 12 <= sqi.size(); ++i) {
    const std::uint32_t at = GetLe32(sqi, i * 12);
    if (at < 256 || std::size_t{at} + 28 > sqd.size() || GetLe32(sqd, at) != 0xAFAE4453 || GetLe16(sqd, at + 24) != 0) {
      faults += "index record " + std::to_string(i) + " leads to no message frame\n";
    }
  }
  return faults;
}

}  // namespace quorvex::testing
