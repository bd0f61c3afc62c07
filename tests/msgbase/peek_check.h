#pragma once
// The walk of the report scanner peeks at the names of a message before it
// opens one: a peek may only answer where an open succeeds, and only with
// the names that open gives. The base's own pass past rejected names stops
// where peeking number by number stops.

#include <cstdint>
#include <vector>

#include "msgbase/message_base.h"

namespace quorvex::testing {

// Walks the area and checks every message so, then passes over it wanting
// every message and wanting none; answers the numbers whose names were peeked.
std::vector<std::int32_t> ExpectPeeksAgreeWithOpens(MessageBase& base);

}  // namespace quorvex::testing
