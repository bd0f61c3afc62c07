/*
 * Carves fuzz inputs into parts, numbers and texts, empties a directory and aborts on a failed
 * check; each InputReader read goes through Take, which alone moves the front forward.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace quorvex::fuzzing {

std::vector<std::string_view> SplitInput(std::string_view text, char separator, std::size_t maxParts) {
  std::vector<std::string_view> parts;
  // Adding to the size keeps a maxParts of 0 from wrapping; 0 and 1 both give the whole text.
  while (parts.size() + 1 < maxParts) {
    const std::size_t end = text.find(separator);
    if (end == std::string_view::npos) break;
    parts.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  parts.push_back(text);
  return parts;
}

std::string_view InputReader::Take(std::size_t count) {
  const std::string_view taken = rest_.substr(0, count);
  rest_.remove_prefix(taken.size());
  return taken;
}

std::uint8_t InputReader::Byte() {
  const std::string_view taken = Take(1);
  return taken.empty() ? 0 : static_cast<std::uint8_t>(taken[0]);
}

std::uint16_t InputReader::U16() {
  // Read in its own statement, since the operands of | have no fixed order.
  const std::uint16_t low = Byte();
  return static_cast<std::uint16_t>(low | Byte() << 8);
}

std::uint32_t InputReader::U32() {
  const std::uint32_t low = U16();
  return low | std::uint32_t{U16()} << 16;
}

std::string_view InputReader::Text(std::size_t max) {
  const std::size_t length = max > 255 ? U16() : Byte();
  // With max 40, a length byte of 200 takes 40 bytes; what follows stays for the next read.
  return Take(length < max ? length : max);
}

void EmptyDirectory(const std::string& path) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) std::filesystem::remove_all(entry, ec);
}

void FailCheck(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace quorvex::fuzzing
