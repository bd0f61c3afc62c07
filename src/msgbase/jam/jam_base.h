#pragma once
// A JAM area: the header file (.jhr) with the 1024-byte base header and one
// header per message, the index file (.jdx) with one record per message
// number, the text file (.jdt) and, where a program made one, the lastread
// file (.jlr). The index is kept free of deleted records, so the messages are
// numbered from BaseMsgNum without gaps. The base header is held in memory
// while the area is open and written back by CloseArea alone; the tossers'
// lock on the header file keeps other programs off meanwhile.
//
// Opening a message turns its subfields into header fields and kludge lines
// around its stored text; writing it turns the kludge lines back into
// subfields and appends the header and the text to their files.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fido/area_lock.h"
#include "fido/data_stream.h"
#include "fido/short_string.h"
#include "msgbase/jam/jam_index.h"
#include "msgbase/jam/jam_records.h"
#include "msgbase/jam/jam_subfields.h"
#include "msgbase/message_base.h"

namespace quorvex {

// Error codes.
// OpenArea: a file is missing (the lastread file may be), or cannot be
// opened; the header file also when it is shorter than the base header or
// its lock is not had, the index file also when it cannot be read or packed.
inline constexpr std::uint32_t kJamNoHeaderFile = 0x2000;
inline constexpr std::uint32_t kJamNoIndexFile = 0x2001;
inline constexpr std::uint32_t kJamNoTextFile = 0x2002;
inline constexpr std::uint32_t kJamCannotOpenHeaderFile = 0x2003;
inline constexpr std::uint32_t kJamCannotOpenIndexFile = 0x2004;
inline constexpr std::uint32_t kJamCannotOpenTextFile = 0x2005;
inline constexpr std::uint32_t kJamCannotOpenLastReadFile = 0x200E;
// OpenMessage: no index record for the number, or a header that does not fit
// in its file; a deleted record or a header offset past the file; a text
// that is not inside the text file.
inline constexpr std::uint32_t kJamCannotReadHeader = 0x2006;
inline constexpr std::uint32_t kJamHeaderOutsideFile = 0x2007;
inline constexpr std::uint32_t kJamTextOutsideFile = 0x2008;
// WriteMessage: the message could not be written whole, or must not be.
inline constexpr std::uint32_t kJamCannotWrite = 0x2009;
// CreateArea: a file cannot be created.
inline constexpr std::uint32_t kJamCannotCreateHeaderFile = 0x200A;
inline constexpr std::uint32_t kJamCannotCreateIndexFile = 0x200B;
inline constexpr std::uint32_t kJamCannotCreateTextFile = 0x200C;
inline constexpr std::uint32_t kJamCannotCreateLastReadFile = 0x200F;

class JamBase : public MessageBase {
 public:
  explicit JamBase(const Profile& profile);
  ~JamBase() override;

  bool OpenArea(std::string_view path) override;
  bool CreateArea(std::string_view path) override;
  void CloseArea() override;
  bool MessageExists(std::int32_t number) override;
  std::int32_t CurrentUid() override { return CurrentNumber(); }
  void SeekUid(std::int32_t uid) override { SetCurrentNumber(uid); }
  bool OpenMessage() override;
  bool CloseMessage() override;
  // One more than the number of the last message.
  std::int32_t HighestNumber() const override;
  // BaseMsgNum, however high, so the walk does not test every number below it.
  std::int32_t LowestNumber() const override;
  std::int32_t MessageCount() const override;

  ShortString GetFrom() const override { return from_; }
  ShortString GetTo() const override { return to_; }
  ShortString GetSubject() const override { return subject_; }
  // The OADDRESS and DADDRESS of the message, overlaid by its kludge lines.
  FidoAddress GetOrigAddress() override;
  FidoAddress GetDestAddress() override;
  void GetAddresses(FidoAddress& origin, FidoAddress& destination) override;
  void SetFrom(std::string_view name) override { from_ = name; }
  void SetTo(std::string_view name) override { to_ = name; }
  void SetSubject(std::string_view subject) override { subject_ = subject; }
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
  std::uint32_t WriteFailureCode() const override { return kJamCannotWrite; }
  std::uint32_t TextFailureCode() const override { return kJamTextOutsideFile; }

  bool CreateMessage() override;
  bool DeleteMessage() override;
  std::int32_t GetLastRead(std::int32_t user) override;
  void SetLastRead(std::int32_t user, std::int32_t value) override;

 private:
  enum FileRole : std::size_t { kHeaderFile, kIndexFile, kTextFile, kLastReadFile, kFileCount };

  DataStream& File(FileRole role) { return *files_[role]; }
  ShortString FileName(FileRole role) const;
  bool TakePath(std::string_view path);
  bool OpenFiles();
  bool CreateFiles();
  bool ReadBaseHeader();
  bool LoadIndex();
  bool PackIndex();
  // Reset and Flush of every file that failed: a failure of an earlier
  // operation does not stop the next.
  void SettleFiles();
  // Closes whatever is open, lets the lock go and forgets the area.
  void ForgetArea();
  // ForgetArea for an operation that failed with the code; answers false.
  bool Abandon(std::uint32_t code);
  // No message open, and nothing kept of the last one.
  void EndMessage();
  // The size of a file as it last told it: under the lock only our own
  // writes change the files, so a walk asks once, not once per message.
  std::int64_t KnownSize(FileRole role);
  void ForgetSizes() { knownSizes_.fill(-1); }
  // The first number after the messages that the walk may visit.
  std::int64_t NumberEnd() const;
  std::optional<std::size_t> SlotOf(std::int32_t number) const;

  // The message level (jam_message.cpp).
  bool LoadMessage(std::size_t slot);
  // The fixed header with every field decoded.
  const JamMessageHeader& Header() const;
  JamMessageHeader& Header();
  bool ReadDeferredText(DataStream& text) override;
  void TakeNames();
  // Every subfield of the open message, split when first asked for; also
  // decides readWhole_ and keptSubfields_.
  const std::vector<JamSubfield>& Subfields();
  // Whether nothing was cut on reading the header and its kludge lines.
  bool SubfieldsReadWhole();
  void TakeAddresses();
  void AimMsgIdAtOrigin();
  void AddHeaderSubfields(JamSubfieldBuilder& subfields, const FidoAddress& origin, const FidoAddress& destination);
  bool AppendMessage(std::int64_t headerAt, std::string_view header, std::int64_t textAt, std::string_view body);

  ShortString path_;  // ends in "."
  AreaLock lock_;     // on the header file while the area is open
  std::array<std::unique_ptr<DataStream>, kFileCount> files_;
  std::array<std::int64_t, kFileCount> knownSizes_{-1, -1, -1, -1};
  JamBaseHeader baseHeader_;
  JamIndex index_;

  // The open message, or the one last opened or created: its fixed header as
  // read, and decoded: its layout at once, every other field when one is
  // first asked for (Header).
  JamMessageHeaderBytes storedHeader_{};
  mutable JamMessageHeader header_;
  mutable bool headerWhole_ = true;
  std::optional<std::size_t> slot_;  // its index slot; none once deleted
  bool readWhole_ = true;            // nothing was cut on reading: it may be written back
  std::string keptSubfields_;        // subfields with ids of no business here, as read
  // The subfields as read, for the kludge lines of a deferred text: a view
  // of room for the largest area, taken once with the first message.
  std::unique_ptr<char[]> subfieldRoom_;
  std::string_view subfieldArea_;
  std::vector<JamSubfield> subfields_;  // of subfieldArea_, once split
  bool subfieldsPending_ = false;       // subfieldArea_ is not split yet
  FidoAddress origin_, destination_;
  bool addressesPending_ = false;  // the address subfields are not parsed yet
  ShortString from_, to_, subject_;
};

}  // namespace quorvex
