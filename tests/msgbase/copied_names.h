#pragma once
// The names of a message copied out of its base: the base's views last only
// until its next call.

#include <optional>
#include <ostream>
#include <string>

#include "msgbase/message_base.h"

namespace quorvex::testing {

struct CopiedNames {
  std::string from, to, subject;
  friend bool operator==(const CopiedNames&, const CopiedNames&) = default;
};

inline void PrintTo(const CopiedNames& names, std::ostream* os) {
  *os << names.from << " / " << names.to << " / " << names.subject;
}

inline CopiedNames CopyNames(const MessageNames& names) {
  return {std::string(names.from), std::string(names.to), std::string(names.subject)};
}

// The current message's names without an open; none where the base cannot tell them so.
inline std::optional<CopiedNames> PeekedNames(MessageBase& base) {
  MessageNames names;
  if (!base.PeekNames(names)) return std::nullopt;
  return CopyNames(names);
}

}  // namespace quorvex::testing
