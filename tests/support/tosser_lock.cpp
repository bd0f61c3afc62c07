/*
 * Both answers come from the child's one report, taken through TakeReport.
 */
#include "support/tosser_lock.h"

namespace quorvex::testing {

bool Tosser::HasLetGo() { return TakeReport(0); }

bool Tosser::SawFileUnchanged() { return TakeReport(-1) && released_ == 'u'; }

}  // namespace quorvex::testing
