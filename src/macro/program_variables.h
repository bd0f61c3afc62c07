#pragma once
// The variables of the program and its digest, which every report scanner
// defines before the header of a digest.

#include "fido/address.h"
#include "fido/profile.h"

namespace quorvex {

class MacroEngine;

// "@version", "@os" and "@originaddress", in that order.
void DefineProgramVariables(MacroEngine& engine, const Profile& profile, const FidoAddress& msgFromAddress);

}  // namespace quorvex
