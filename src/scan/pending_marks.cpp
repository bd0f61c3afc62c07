#include "scan/pending_marks.h"

#include "fido/console.h"
#include "fido/file_helpers.h"
#include "fido/termination_hold.h"
#include "msgbase/message_base.h"
#include "scan/mark_journal.h"
#include "scan/packet_file.h"

namespace quorvex {

namespace {

void RemoveTemp(const PendingMarks& pending) {
  ConsoleWrite({"dropping unfinished ", pending.tempPath, "\r\n"});
  EraseFile(pending.tempPath);
}

// The journal never said that its temporary file was made: whatever is
// under that name is what the stopped run began.
void DropUnarmed(std::string_view journalPath, const PendingMarks& pending) {
  FileIdentity temp;
  if (LookUpFile(pending.tempPath, temp) == PathState::kPresent) RemoveTemp(pending);
  EraseFile(journalPath);
}

}  // namespace

bool FinishPendingMarks(MessageBase& base, std::string_view journalPath, const Profile& profile) {
  PendingMarks pending;
  switch (ReadMarkJournal(journalPath, profile, pending)) {
    case JournalReading::kNone: return true;
    case JournalReading::kDamaged:
      ConsoleWrite({"WTF? damaged journal \"", journalPath, "\", nothing marked from it\r\n"});
      EraseFile(journalPath);
      return true;
    case JournalReading::kRead: break;
  }
  const TerminationHold holdTermination;
  if (!pending.armed) {
    DropUnarmed(journalPath, pending);
    return true;
  }
  FileIdentity temp;
  switch (LookUpFile(pending.tempPath, temp)) {
    case PathState::kUnknown:
      ConsoleWrite({"WTF? unable to tell whether ", PublishedName(pending.tempPath), " went out\r\n"});
      return false;
    case PathState::kPresent:
      // Another file under the name is not the packet's: that one went out.
      if (temp == pending.temp) {
        AbandonPacket(journalPath, profile, pending.pendingSize, [&pending] { RemoveTemp(pending); });
        return true;
      }
      break;
    case PathState::kAbsent: break;
  }
  ConsoleWrite({"resuming marks of ", PublishedName(pending.tempPath), "...\r\n"});
  CompleteMarks(base, pending.reports);
  if (base.SyncArea()) EraseFile(journalPath);
  return true;
}

}  // namespace quorvex
