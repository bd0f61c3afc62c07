#pragma once
// What a run stopped early left in an area's journal of pending marks,
// brought to an end by the next run on the area, under its lock and before
// it walks:
//  - the temporary file it names is gone, and the journal said it existed:
//    the packet went out; the reports it lists that are still as they were
//    read are marked now;
//  - the temporary file is still there, or the journal never said it
//    existed: the packet never went out; the file goes, and the reports,
//    unmarked, are digested by this run;
//  - the journal does not read whole: nothing is marked from it.
// The journal goes in every case, once the marks made from it are on the
// disk, and the log says what was done.

#include <string_view>

#include "fido/profile.h"

namespace quorvex {

class MessageBase;

// False when it cannot be told whether the journal's packet went out (its
// directory cannot be looked into): the journal stays, and the source
// waits for a run that can tell.
bool FinishPendingMarks(MessageBase& base, std::string_view journalPath, const Profile& profile);

}  // namespace quorvex
