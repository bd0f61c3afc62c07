#pragma once
// The console line of an area that a tosser's report announces.

#include <optional>

#include "fido/address.h"
#include "fido/short_string.h"

namespace quorvex {

// "encountered creation of area \"TAG\" by Z:N/F.P.\r\n"; without " by ..."
// when the report names no one.
void LogAreaCreation(const ShortString& name, const std::optional<FidoAddress>& by);

}  // namespace quorvex
