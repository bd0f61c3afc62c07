#pragma once
// The journal of pending marks, which marks a run's reports exactly once
// whatever stops the run. Before the packet's temporary file is made, the
// journal names that file and lists every report the packet announces, by
// number and fingerprint. Once the temporary file exists and its directory
// entry is durable, a second record says so, with the file's identity. The
// packet has gone out only when the journal holds both records and the
// temporary file is gone (it became the .pkt): a later run then completes
// the marks. Every record is made durable, the file and its directory
// entry, before the run goes on; a record that does not read whole, with
// its checksum, counts as never written.
//
// The journal lives beside the area it marks: "marks.jnl" in a *.MSG
// area's directory, the base path with the extension "jnl" for Squish and
// JAM. No tosser takes it for a message.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fido/file_helpers.h"
#include "fido/profile.h"
#include "fido/short_string.h"
#include "scan/report_marks.h"

namespace quorvex {

// What a journal holds.
struct PendingMarks {
  std::string tempPath;  // absolute
  std::vector<FoundReport> reports;
  std::uint32_t pendingSize = 0;  // the bytes of the first record
  bool armed = false;             // the second record reads whole
  FileIdentity temp;              // the temporary file, when armed
};

enum class JournalReading {
  kNone,     // there is no journal
  kDamaged,  // its first record does not read whole: nothing is known of it
  kRead,
};

// The journal of the area an AreaSpec names; empty for an invalid one.
ShortString MarkJournalPath(std::string_view areaSpec);

JournalReading ReadMarkJournal(std::string_view path, const Profile& profile, PendingMarks& pending);

// The packet will not go out: the journal first loses its second record,
// so a run stopped from here on never takes the packet for published; then
// removeTemp removes the temporary file, then the journal goes. Where the
// journal cannot be cut, it goes before the temporary file.
void AbandonPacket(std::string_view journalPath, const Profile& profile, std::uint32_t pendingSize,
                   const std::function<void()>& removeTemp);

// The journal of one packet while it is written, opened with the profile's
// access code.
class MarkJournal {
 public:
  MarkJournal(ShortString path, const Profile& profile, const std::vector<FoundReport>& reports)
      : path_(std::move(path)), profile_(profile), reports_(reports) {}
  MarkJournal(const MarkJournal&) = delete;
  MarkJournal& operator=(const MarkJournal&) = delete;

  // The first record, naming the temporary file about to be made, written
  // anew for every name tried.
  bool Begin(std::string_view tempPath);
  // The second record: the temporary file exists and its entry is durable.
  bool Arm();
  // The packet failed: journal and temporary file go, in the safe order.
  void Abandon(const std::function<void()>& removeTemp);
  // The packet went out and its reports are marked.
  void Remove();

  const ShortString& Path() const { return path_; }
  // The stream status of a Begin or Arm that failed.
  std::int32_t Status() const { return status_; }

 private:
  bool Store(int mode, std::uint32_t at, std::string_view bytes);
  bool SyncEntry();
  bool Failed(std::int32_t status);

  ShortString path_;
  const Profile& profile_;
  const std::vector<FoundReport>& reports_;
  std::string pendingRecord_;  // as written, which the second record seals too
  PendingMarks written_;       // what a reader of the journal would find
  bool begun_ = false;
  std::int32_t status_ = 0;
};

}  // namespace quorvex
