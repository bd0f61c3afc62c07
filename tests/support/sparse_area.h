#pragma once
// Areas past 2 GiB that take no more disk than their messages: a laid-out
// Squish or JAM area written with its last message moved far out, behind a
// hole in the file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "layouts/jam_area.h"
#include "layouts/squish_area.h"

namespace quorvex::testing {

// Whether a file in dir may have a hole that takes no disk.
bool HoldsSparseFiles(const std::string& dir);
// Use at the start of a test that writes a large area.
#define QUORVEX_REQUIRE_SPARSE_FILES(dir)                                              \
  if (!::quorvex::testing::HoldsSparseFiles(dir)) {                                   \
    GTEST_SKIP() << "the file system of " << (dir) << " keeps no holes in its files"; \
  }

std::uint64_t SizeOfFile(const std::string& path);
// count bytes from offset; fewer where the file ends.
std::string ReadFileAt(const std::string& path, std::uint64_t offset, std::size_t count);

// base + ".sqd" and ".sqi", the last message's frame at lastFrameAt. The
// frame of the message before it, its neighbour in the file, takes the hole
// into its room, so the chains stay whole and no free frame can hold a new
// message.
void WriteStretchedSquishArea(const std::string& base, const SquishFixtureFiles& files, std::uint32_t lastFrameAt);

// base + ".jhr", ".jdx" and ".jdt", the last message's header at
// lastHeaderAt and its text at lastTextAt.
void WriteStretchedJamArea(const std::string& base, const JamTestFiles& files, std::uint32_t lastHeaderAt,
                           std::uint32_t lastTextAt);

}  // namespace quorvex::testing
