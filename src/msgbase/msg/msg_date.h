#pragma once
// The date field of a *.MSG header as other programs write it. We write
// the FTS-0001 form (FtsDate).

#include <string_view>

#include "fido/dates.h"

namespace quorvex {

// 'DD Mon YY  HH:MM:SS', 'DD Mon YY HH:MM:SS', 'Www DD Mon YY HH:MM' or
// 'DD-MM-YY HH:MM:SS'; anything else gives zeros and the year 2000.
TimeStamp ParseMsgDate(std::string_view text);

}  // namespace quorvex
