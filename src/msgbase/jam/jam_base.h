#pragma once
// A JAM area: the header file (.jhr) with the 1024-byte base header and one
// header per message, the index file (.jdx) with one record per message
// number, the text file (.jdt) and, where a program made one, the lastread
// file (.jlr). Message n has the index record at n - BaseMsgNum, as every
// JAM program numbers them; a deleted record (both words 0xFFFFFFFF) keeps
// its place, so an open never renumbers the area. The base header is held in
// memory while the area is open and written back by CloseArea, only when
// something was written; the tossers' lock on the header file keeps other
// programs off meanwhile.
//
// Opening a message turns its subfields into header fields and kludge lines
// around its stored text; writing it turns the kludge lines back into
// subfields and appends the header and the text to their files, behind
// everything that any record of the area claims, so a damaged record never
// comes to point at what was written.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fido/buffered_file.h"
#include "fido/short_string.h"
#include "msgbase/base_file.h"
#include "msgbase/file_window.h"
#include "msgbase/jam/jam_claims.h"
#include "msgbase/jam/jam_codes.h"
#include "msgbase/jam/jam_header_text.h"
#include "msgbase/jam/jam_index.h"
#include "msgbase/jam/jam_records.h"
#include "msgbase/jam/jam_subfields.h"
#include "msgbase/message_base.h"

namespace quorvex {

class JamBase : public MessageBase {
 public:
  explicit JamBase(const Profile& profile);
  ~JamBase() override;

  bool OpenArea(std::string_view path) override;
  bool CreateArea(std::string_view path) override;
  // False, with kJamCannotWrite, when the base header could not be written back.
  bool CloseArea() override;
  bool SyncArea() override;
  bool MessageExists(std::int32_t number) override;
  std::int32_t CurrentUid() override { return CurrentNumber(); }
  void SeekUid(std::int32_t uid) override { SetCurrentNumber(uid); }
  bool OpenMessage() override;
  // The names in the window on the headers, which a walk reads anyway.
  bool PeekNames(MessageNames& names) override;
  // One pass over the index records from the current message on.
  void SkipRejected(const NameTest& test) override;
  bool CloseMessage() override;
  // One more than the number of the last message.
  std::int32_t HighestNumber() const override;
  // BaseMsgNum, however high, so the walk does not test every number below it.
  std::int32_t LowestNumber() const override;
  std::int32_t MessageCount() const override;

  MessageNames Names() const override { return MessageNames{from_.Text(), to_.Text(), subject_.Text()}; }
  // The OADDRESS and DADDRESS of the message, overlaid by its kludge lines.
  FidoAddress GetOrigAddress() override;
  FidoAddress GetDestAddress() override;
  void GetAddresses(FidoAddress& origin, FidoAddress& destination) override;
  void SetFrom(std::string_view name) override { from_.Set(name); }
  void SetTo(std::string_view name) override { to_.Set(name); }
  void SetSubject(std::string_view subject) override { subject_.Set(subject); }
  // The kludge lines, then the address subfield.
  void SetOrigAddress(const FidoAddress& address, bool newMsgId) override;
  void SetDestAddress(const FidoAddress& address) override;

  bool TestAttribute(MessageAttribute attribute) const override;
  void SetAttribute(MessageAttribute attribute, bool on) override;
  void GetDateWritten(TimeStamp& date) const override;
  void GetDateArrived(TimeStamp& date) const override;  // DateProcessed
  void SetDateWritten(const TimeStamp& date) override;
  void SetDateArrived(const TimeStamp& date) override;
  bool WriteMessage() override;
  // A new header with the SUBJECT subfield replaced and every other byte as
  // stored, the text where it was; the index record's new HdrOffset makes it.
  bool WriteSubject() override;
  std::uint32_t WriteFailureCode() const override { return kJamCannotWrite; }
  std::uint32_t TextFailureCode() const override { return kJamTextOutsideFile; }

  bool CreateMessage() override;
  bool DeleteMessage() override;
  std::int32_t GetLastRead(std::int32_t user) override;
  void SetLastRead(std::int32_t user, std::int32_t value) override;

 private:
  enum FileRole : std::size_t { kHeaderFile, kIndexFile, kTextFile, kLastReadFile, kFileCount };

  BufferedFile& File(FileRole role) { return *files_[role]; }
  ShortString FileName(FileRole role) const;
  bool SetAreaPath(std::string_view path);
  bool OpenFiles();
  bool CreateFiles();
  // The header file made empty under its lock: an area that is there is
  // emptied only once no tosser holds it.
  bool CreateHeaderFile();
  bool ReadBaseHeader();
  bool OpenIndex();
  // Whether every message of the index has a number.
  bool NumbersFit() const;
  bool PackIndex();
  // Reset and Flush of every file that failed: a failure of an earlier
  // operation does not stop the next. Asked before every message, so the
  // files that did not fail cost a look each.
  void SettleFiles() {
    if (FileFailed(kHeaderFile) || FileFailed(kIndexFile) || FileFailed(kTextFile) || FileFailed(kLastReadFile)) {
      SettleFailedFiles();
    }
  }
  bool FileFailed(FileRole role) const { return files_[role] && files_[role]->Status() != kStatusOk; }
  void SettleFailedFiles();
  // Closes whatever is open, lets the lock go and forgets the area.
  void ForgetArea();
  // Closes what OpenArea or CreateArea opened so far; answers false with the code.
  bool FailOpening(std::uint32_t code);
  // No message open, and nothing kept of the last one.
  void EndMessage();
  // The size of a file as it last told it.
  std::int64_t SizeOf(FileRole role) { return knownSizes_[role].Of(File(role)); }
  // What the files told, their sizes and the window on the headers, goes
  // before every write.
  void ForgetSizes() {
    for (KnownSize& size : knownSizes_) size.Forget();
    headerWindow_.Forget();
  }
  // The first number after the messages that the walk may visit; a number
  // without an index record does not exist, whatever ActiveMsgs says.
  std::int64_t NumberEnd() const {
    std::int64_t count = static_cast<std::int64_t>(index_.Count());
    if (profile().jamExistsTestsRangeOnly) count = std::min<std::int64_t>(count, ActiveMsgs());
    return std::int64_t{baseHeader_.baseMsgNum} + count;
  }
  // The smallest number the walk visits: BaseMsgNum, but at least 1.
  std::int64_t FirstNumber() const;
  std::optional<std::size_t> SlotOf(std::int32_t number) const {
    if (number < std::int64_t{baseHeader_.baseMsgNum} || number >= NumberEnd()) return std::nullopt;
    return static_cast<std::size_t>(number - std::int64_t{baseHeader_.baseMsgNum});
  }
  // Whether the message of a slot inside the range exists; one whose record
  // cannot be read does, so that its open tells why.
  bool SlotExists(std::size_t slot) const;
  bool RecordExists(const JamIndexRecord& record) const {
    return profile().jamExistsTestsRangeOnly || !record.IsDeleted();
  }
  // ActiveMsgs as the area holds it in memory. Where the build takes it as
  // the count of the live records, that is counted when first asked, so a
  // walk reads the index once; until then a change has nothing to adjust.
  std::uint32_t ActiveMsgs() const;
  void AdjustActiveMsgs(std::int64_t change);
  // The slots in order from the index, not number by number.
  std::int32_t NumberAfter(std::int32_t number) override;
  // Where a header and a text of these lengths go: at the files' ends, or
  // behind what a damaged record claims there. False when that cannot be
  // told, or the files could not hold them there.
  bool AppendPoints(std::size_t headerLength, std::size_t textLength, std::int64_t& headerAt, std::int64_t& textAt);
  // Whether every name still leads to the file held open.
  bool FilesInPlace() const;
  // A message read from the files, whose files are still the area's.
  bool HasStoredMessage() const;
  // The stored subfield area with the subject's subfield holding the
  // subject; false when the area was not read whole.
  bool SubfieldsWithSubject(std::string& area);
  // Appends the fixed header and the subfields, and points the message's
  // index record at them.
  bool StoreHeader(const JamMessageHeaderBytes& fixed, std::string_view subfields, std::int64_t headerAt,
                   std::uint32_t userCrc);
  // A write reached the files: the base header goes back at the close.
  void CountWrite();

  // The message level (jam_message.cpp).
  bool LoadMessage(std::size_t slot);
  // What decides whether the message of a slot opens: its fixed header, the
  // layout decoded from it, and its subfields, viewed in the window. False,
  // with the code, where it would not open.
  bool FindMessage(std::size_t slot, const unsigned char*& fixed, JamMessageHeader& layout,
                   std::string_view& subfields);
  // The same for the message of an index record.
  bool FindHeader(const JamIndexRecord& record, const unsigned char*& fixed, JamMessageHeader& layout,
                  std::string_view& subfields);
  // The names of the message of an index record where the window holds
  // them; false where only an open can tell.
  bool PeekHeader(const JamIndexRecord& record, MessageNames& names);
  // count bytes of the header file at offset, in its window.
  const unsigned char* ViewHeaders(std::int64_t offset, std::size_t count);
  // The fixed header with every field decoded.
  const JamMessageHeader& Header() const;
  JamMessageHeader& Header();
  bool ReadDeferredText(DataStream& text) override;
  void ReadNames();
  // Into names where they are wanted: a walk reads them at once, and a copy
  // of what was just stored field by field would wait for the stores.
  void NamesOf(std::string_view subfields, std::uint32_t attribute, MessageNames& names) const;
  // Every subfield of the open message, split when first asked for; also
  // decides readWhole_ and keptSubfields_.
  const std::vector<JamSubfield>& Subfields();
  // Whether nothing was cut on reading the header and its kludge lines.
  bool SubfieldsReadWhole();
  void ReadAddresses();
  void AimMsgIdAtOrigin();
  void AddHeaderSubfields(JamSubfieldBuilder& subfields, const FidoAddress& origin, const FidoAddress& destination);
  bool GivesSubject(const JamSubfield& subfield, std::uint32_t attribute) const;
  // SubfieldLen, Attribute, TxtOffset and TxtLen as the file holds them.
  JamMessageHeader StoredLayout() const;
  // Room for the largest subfield area, made once with the first write.
  char* SubfieldRoom();
  // What the files now hold for the open message.
  void KeepStored(const JamMessageHeaderBytes& fixed, std::string_view subfields);

  ShortString path_;  // ends in "."
  // The header file carries the tossers' lock while the area is open.
  std::array<std::unique_ptr<BufferedFile>, kFileCount> files_;
  std::array<KnownSize, kFileCount> knownSizes_;
  FileWindow headerWindow_;
  JamBaseHeader baseHeader_;
  bool baseHeaderChanged_ = false;  // the disk does not hold baseHeader_
  // Read through its window by the const questions too: what it answers never changes by reading.
  mutable JamIndex index_;
  mutable std::optional<std::uint32_t> activeMsgs_;  // none until counted
  std::optional<JamAreaClaims> claims_;  // found at the first write

  // The open message, or the one last opened or created: its fixed header as
  // read or last written, and decoded: its layout at once, every other field
  // when one is first asked for (Header).
  JamMessageHeaderBytes storedHeader_{};
  mutable JamMessageHeader header_;
  mutable bool headerWhole_ = true;
  std::optional<std::size_t> slot_;  // its index slot; none once deleted
  bool readWhole_ = true;            // nothing was cut on reading: it may be written back
  std::string keptSubfields_;        // subfields with ids of no business here, as read
  // The subfields as read or last written, for the kludge lines of a
  // deferred text: a view of the header window, or of subfieldRoom_ once written.
  std::unique_ptr<char[]> subfieldRoom_;
  std::string_view subfieldArea_;
  std::vector<JamSubfield> subfields_;  // of subfieldArea_, once split
  bool subfieldsPending_ = false;       // subfieldArea_ is not split yet
  FidoAddress origin_, destination_;
  bool addressesPending_ = false;  // the address subfields are not parsed yet
  JamHeaderText from_, to_, subject_;
};

}  // namespace quorvex
