#pragma once
// A base's own pass over its messages past the names a test rejects: where
// it stops, with a test that wants every message or none.

#include <cstdint>
#include <vector>

#include "msgbase/message_base.h"

namespace quorvex::testing {

class WantsAll final : public NameTest {
 public:
  explicit WantsAll(bool all) : all_(all) {}
  bool MayBeWanted(const MessageNames&) const override { return all_; }

 private:
  bool all_;
};

// The numbers where the walk past rejected names stops; a pass that stops
// nowhere allocates nothing here.
inline std::vector<std::int32_t> PassStops(MessageBase& base, const NameTest& test) {
  std::vector<std::int32_t> stops;
  for (base.SeekMessage(1); base.SkipRejected(test), base.HasCurrent(); base.NextMessage()) {
    stops.push_back(base.CurrentNumber());
  }
  return stops;
}

}  // namespace quorvex::testing
