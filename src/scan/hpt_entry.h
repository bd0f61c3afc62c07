#pragma once
// One entry of the report hpt posts when it creates areas by itself, read
// from the text behind the entry's tag: the description in double quotes,
// then the address text, which names the link whose request created the
// area and, after "from", the uplink the request was forwarded to.

#include <optional>
#include <string_view>

#include "fido/address.h"
#include "fido/short_string.h"

namespace quorvex {

struct HptEntry {
  ShortString description;  // empty when the entry has none
  std::optional<FidoAddress> requester;
  std::optional<FidoAddress> uplink;
};

// text: the rest of the tag's line, then each continuation line behind a CR.
HptEntry ParseHptEntry(std::string_view text);

}  // namespace quorvex
