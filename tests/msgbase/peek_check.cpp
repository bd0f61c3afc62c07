#include "peek_check.h"

#include "pass_stops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace quorvex::testing {

namespace {

struct Names {
  std::string from, to, subject;
  friend bool operator==(const Names&, const Names&) = default;
};

void PrintTo(const Names& names, std::ostream* os) { *os << names.from << " / " << names.to << " / " << names.subject; }

Names Copy(const MessageNames& names) {
  return {std::string(names.from), std::string(names.to), std::string(names.subject)};
}

}  // namespace

std::vector<std::int32_t> ExpectPeeksAgreeWithOpens(MessageBase& base) {
  std::vector<std::int32_t> walked, peeked;
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) {
    const std::int32_t number = base.CurrentNumber();
    walked.push_back(number);
    MessageNames names;
    // Copied at once: the views last until the next call.
    const std::optional<Names> peek = base.PeekNames(names) ? std::optional(Copy(names)) : std::nullopt;
    EXPECT_EQ(base.CurrentNumber(), number);
    const bool opened = base.OpenMessage();
    if (peek) {
      peeked.push_back(number);
      EXPECT_TRUE(opened) << "message " << number << " was peeked but does not open";
      if (opened) {
        EXPECT_EQ(Copy(base.Names()), *peek) << "message " << number;
      }
    }
    base.CloseMessage();
  }
  std::vector<std::int32_t> unpeeked;
  std::set_difference(walked.begin(), walked.end(), peeked.begin(), peeked.end(), std::back_inserter(unpeeked));
  EXPECT_EQ(PassStops(base, WantsAll(true)), walked) << "wanting every message";
  EXPECT_EQ(PassStops(base, WantsAll(false)), unpeeked) << "wanting none";
  return peeked;
}

}  // namespace quorvex::testing
