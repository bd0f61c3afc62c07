#pragma once
// What the fuzz harnesses share: the input as text, emptying the scratch
// directory between inputs, and the check that turns a broken promise into a
// crash the fuzzer records.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace quorvex::fuzzing {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The parts of text between separators, at most maxParts of them (the last
// part keeps the rest of the text).
std::vector<std::string_view> SplitInput(std::string_view text, char separator, std::size_t maxParts);

// Takes numbers and texts off the front of an input, for harnesses that lay
// out a structure from it; once the input is used up everything reads as 0
// or empty.
class InputReader {
 public:
  explicit InputReader(std::string_view input) : rest_(input) {}
  std::uint8_t Byte();
  std::uint16_t U16();  // little-endian, as the formats store them
  std::uint32_t U32();
  // A text of at most max bytes whose length is the next byte (or, with a
  // max above 255, the next two).
  std::string_view Text(std::size_t max);
  std::string_view Rest() const { return rest_; }
  bool Empty() const { return rest_.empty(); }

 private:
  std::string_view Take(std::size_t count);

  std::string_view rest_;
};

// Removes everything inside the directory. A harness keeps one scratch
// directory (testing::TempDir) for the life of its process and empties it
// before every input, so inputs never see each other.
void EmptyDirectory(const std::string& path);

// Where the test clock of every input starts, so a run does not depend on
// the time it was made.
inline constexpr platform::ClockReading kClockStart{2026, 3, 5, 7, 4, 9, 0};

// Prints what failed and aborts, which libFuzzer reports as a crash.
[[noreturn]] void FailCheck(const char* condition, const char* file, int line);

}  // namespace quorvex::fuzzing

#define QUORVEX_FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::quorvex::fuzzing::FailCheck(#condition, __FILE__, __LINE__))
