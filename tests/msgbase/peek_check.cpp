/*
 * Checks peeking against opening over a whole area: a first walk compares the two message by
 * message and notes which numbers could be peeked. Two further passes then compare the base's own
 * skipping with those notes.
 */
#include "peek_check.h"

#include "copied_names.h"
#include "pass_stops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace quorvex::testing {

std::vector<std::int32_t> ExpectPeeksAgreeWithOpens(MessageBase& base) {
  std::vector<std::int32_t> walked, peeked;
  for (base.SeekMessage(1); base.HasCurrent(); base.NextMessage()) {
    const std::int32_t number = base.CurrentNumber();
    walked.push_back(number);
    const std::optional<CopiedNames> peek = PeekedNames(base);
    // A peek must not move the current message, or the open below would compare another one.
    EXPECT_EQ(base.CurrentNumber(), number);
    const bool opened = base.OpenMessage();
    if (peek) {
      peeked.push_back(number);
      EXPECT_TRUE(opened) << "message " << number << " was peeked but does not open";
      if (opened) {
        EXPECT_EQ(CopyNames(base.Names()), *peek) << "message " << number;
      }
    }
    base.CloseMessage();
  }
  std::vector<std::int32_t> unpeeked;
  // Both lists are in walking order, and set_difference needs them ascending. A message that
  // cannot be peeked cannot be rejected by name, so a pass wanting none still stops there.
  std::set_difference(walked.begin(), walked.end(), peeked.begin(), peeked.end(), std::back_inserter(unpeeked));
  EXPECT_EQ(PassStops(base, WantsAll(true)), walked) << "wanting every message";
  EXPECT_EQ(PassStops(base, WantsAll(false)), unpeeked) << "wanting none";
  return peeked;
}

}  // namespace quorvex::testing
