/*
 * Publishes profile fields and the formatted sender address as text variables; calling it again
 * replaces the earlier entries.
 */
#include "macro/program_variables.h"

#include "macro/macro_engine.h"

namespace quorvex {

void DefineProgramVariables(MacroEngine& engine, const Profile& profile, const FidoAddress& msgFromAddress) {
  engine.AddVariable("@version", profile.version);
  engine.AddVariable("@os", profile.tag);
  engine.AddVariable("@originaddress", FormatAddress(msgFromAddress));
}

}  // namespace quorvex
