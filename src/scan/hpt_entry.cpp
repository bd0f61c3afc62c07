#include "scan/hpt_entry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "scan/report_value.h"

namespace quorvex {

namespace {

constexpr char kQuote = '"';
constexpr char kLineBreak = '\r';
constexpr std::string_view kBlanks = " \r";
constexpr std::string_view kUplinkWord = "from";
constexpr auto npos = std::string_view::npos;

bool ConsumeNumber(std::string_view& text, std::int16_t& number) {
  std::size_t length = 0;
  std::int32_t value = 0;
  for (; length < text.size() && text[length] >= '0' && text[length] <= '9'; ++length) {
    value = value * 10 + (text[length] - '0');
    if (value > std::numeric_limits<std::int16_t>::max()) return false;
  }
  if (length == 0) return false;
  number = static_cast<std::int16_t>(value);
  text.remove_prefix(length);
  return true;
}

bool ConsumeChar(std::string_view& text, char c) {
  if (!text.starts_with(c)) return false;
  text.remove_prefix(1);
  return true;
}

// A whole zone:net/node with an optional .point, or nothing: ParseAddress
// would take any word for a relative address.
std::optional<FidoAddress> AddressOf(std::string_view word) {
  FidoAddress address;
  const bool whole = ConsumeNumber(word, address.zone) && ConsumeChar(word, ':') && ConsumeNumber(word, address.net) &&
                     ConsumeChar(word, '/') && ConsumeNumber(word, address.node) &&
                     (!ConsumeChar(word, '.') || ConsumeNumber(word, address.point)) && word.empty();
  if (!whole) return std::nullopt;
  return address;
}

// The word of text at or after at, and at moved behind it; empty at the end.
std::string_view NextWord(std::string_view text, std::size_t& at) {
  const std::size_t start = text.find_first_not_of(kBlanks, at);
  if (start == npos) {
    at = text.size();
    return {};
  }
  at = std::min(text.find_first_of(kBlanks, start), text.size());
  return text.substr(start, at - start);
}

// Its first word is the requester when it is an address; an address after
// "from" is the uplink.
void ReadAddressText(std::string_view text, HptEntry& entry) {
  std::size_t at = 0;
  std::string_view word = NextWord(text, at);
  entry.requester = AddressOf(word);
  for (; !word.empty(); word = NextWord(text, at)) {
    if (word == kUplinkWord) {
      entry.uplink = AddressOf(NextWord(text, at));
      return;
    }
  }
}

}  // namespace

HptEntry ParseHptEntry(std::string_view text) {
  HptEntry entry;
  const std::size_t open = text.find(kQuote);
  if (open == npos) {
    ReadAddressText(text, entry);
    return entry;
  }
  // The description runs to the last quote, so it may hold quotes itself.
  std::size_t end = text.rfind(kQuote);
  if (end == open) {
    // Its closing quote went with the end of a line too long to be read
    // whole: the description ends with its line.
    end = std::min(text.find(kLineBreak, open), text.size());
  }
  entry.description = ReportValue(text.substr(open + 1, end - open - 1));
  ReadAddressText(text.substr(std::min(end + 1, text.size())), entry);
  return entry;
}

}  // namespace quorvex
