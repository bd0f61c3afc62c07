#pragma once
// The one face of every message area. A format supplies the storage; the
// walk over message numbers, the text lines of the open message, the
// kludge lines and the addresses they carry, and the area flags live here
// once for all formats.
//
// The text of an open message is a stream of CR-ended lines; kludge lines
// begin with "\x01". Header and text changes stay in memory until
// WriteMessage.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fido/address.h"
#include "fido/data_stream.h"
#include "fido/dates.h"
#include "fido/profile.h"
#include "fido/short_string.h"
#include "msgbase/message_attribute.h"

namespace quorvex {

// A text larger than this fails to open before anything is allocated for it,
// whatever the files claim.
inline constexpr std::int32_t kMaxTextSize = 64 * 1024 * 1024;

// Squish and JAM address their files with unsigned 32-bit offsets: a write
// that would make a file of theirs larger than this is refused.
inline constexpr std::int64_t kMaxAreaFileSize = 0xFFFFFFFF;

// The sender, addressee and subject of the open message as they stand:
// views that last until the message is closed or one of them is set.
struct MessageNames {
  std::string_view from, to, subject;
};

// What a walk looks for, told by the names alone.
class NameTest {
 public:
  // False when no message so named is wanted: the walk passes it over unopened.
  virtual bool MayBeWanted(const MessageNames& names) const = 0;

 protected:
  ~NameTest() = default;
};

// The kludge line that carries a message's id: the keyword, then the origin
// address and the serial.
inline constexpr std::string_view kMsgIdKludge = "\x01MSGID:";

// Bits of the area flags.
inline constexpr std::uint32_t kAreaNetmail = 0x00000001;  // INTL, FMPT and TOPT are kept up to date
inline constexpr std::uint32_t kAreaEchomail = 0x00000002;
inline constexpr std::uint32_t kAreaLocal = 0x00000004;

class MessageBase {
 public:
  explicit MessageBase(const Profile& profile);
  virtual ~MessageBase();
  MessageBase(const MessageBase&) = delete;
  MessageBase& operator=(const MessageBase&) = delete;

  // Area level.
  virtual bool OpenArea(std::string_view path) = 0;
  virtual bool CreateArea(std::string_view path) = 0;
  // Writes back what the area holds in memory and closes it. False, with the
  // reason in ErrorCode, when that could not be written; closed either way.
  virtual bool CloseArea() = 0;
  // Makes every write to the area so far durable, so a crash of the system
  // cannot lose it; false when the system refused.
  virtual bool SyncArea() = 0;
  virtual bool MessageExists(std::int32_t number) = 0;
  std::int32_t CurrentNumber() const { return currentNumber_; }

  // The walk: number by number through the gaps, 0 when there is no current message.
  void SeekMessage(std::int32_t number);
  void NextMessage();
  void PrevMessage();
  bool HasCurrent() const { return currentNumber_ != 0; }

  virtual std::int32_t CurrentUid() = 0;
  virtual void SeekUid(std::int32_t uid) = 0;
  virtual bool OpenMessage() = 0;
  // The names of the current message without opening it, for a walk that
  // judges every message by them: true only where OpenMessage would succeed
  // and Names() then give the same; the views last until the next call.
  // False where only OpenMessage can tell, which it then does: a format
  // that reads nothing apart from an open, or a message that does not open.
  // Like OpenMessage, it ends the message that was open.
  virtual bool PeekNames(MessageNames&) { return false; }
  // The walk on from the current message past every one whose peeked names
  // the test rejects, to the first it may want, or where only OpenMessage
  // can tell, or to the end. Number by number through PeekNames, unless a
  // format walks its records in one pass.
  virtual void SkipRejected(const NameTest& test);
  virtual bool CloseMessage() = 0;
  // No message has a greater number.
  virtual std::int32_t HighestNumber() const = 0;
  // No message has a smaller number: the walk starts there.
  virtual std::int32_t LowestNumber() const { return 1; }
  virtual std::int32_t MessageCount() const = 0;

  // Header of the open message. The names are viewed where the format keeps
  // them, so a message judged by them copies none.
  virtual MessageNames Names() const = 0;
  ShortString GetFrom() const { return ShortString(Names().from); }
  ShortString GetTo() const { return ShortString(Names().to); }
  ShortString GetSubject() const { return ShortString(Names().subject); }
  // From the kludge lines; both in one pass over the text.
  virtual FidoAddress GetOrigAddress();
  virtual FidoAddress GetDestAddress();
  virtual void GetAddresses(FidoAddress& origin, FidoAddress& destination);
  virtual void SetFrom(std::string_view name) = 0;
  virtual void SetTo(std::string_view name) = 0;
  virtual void SetSubject(std::string_view subject) = 0;
  // Writes the MSGID line (keeping its serial unless newMsgId), and in a
  // netmail area the INTL and FMPT lines.
  virtual void SetOrigAddress(const FidoAddress& address, bool newMsgId);
  // In a netmail area writes the INTL and TOPT lines; elsewhere nothing.
  virtual void SetDestAddress(const FidoAddress& address);
  virtual void SetAddresses(const FidoAddress& origin, const FidoAddress& destination);

  // Text lines. A line ends at a CR, a NUL or the end of the text; an LF
  // right after the end is part of it, any other LF is text.
  // buffer holds max + 1 bytes; a longer line is cut but consumed whole.
  void ReadLineZ(char* buffer, std::uint16_t max);
  ShortString ReadLine();
  void WriteLineZ(const char* text);  // the text and one CR at the text position
  void WriteLine(std::string_view text);
  // True when nothing more can be read from the text position.
  bool EndOfText();
  void SetTextPos(std::int32_t position);
  std::int32_t GetTextPos();
  std::int32_t GetTextSize();
  void TruncateText();
  std::int32_t ReadText(void* buffer, std::uint16_t count);  // bytes read
  void WriteText(const void* buffer, std::uint16_t count);

  virtual bool TestAttribute(MessageAttribute attribute) const = 0;
  virtual void SetAttribute(MessageAttribute attribute, bool on) = 0;
  virtual void GetDateWritten(TimeStamp& date) const = 0;
  virtual void GetDateArrived(TimeStamp& date) const = 0;
  virtual void SetDateWritten(const TimeStamp& date) = 0;
  virtual void SetDateArrived(const TimeStamp& date) = 0;
  // Stores the open (or newly begun) message; false when it could not be
  // stored whole, with the reason in ErrorCode.
  virtual bool WriteMessage() = 0;
  // Stores the subject of the open message and nothing else of it: every
  // other byte stays as it was stored, whatever else changed in memory. A
  // mark is this one write, so it never depends on the rest of the message
  // reading back whole. False, with WriteFailureCode, when the subject could
  // not be stored, or a file of the area was replaced under its name.
  virtual bool WriteSubject() = 0;
  // The code WriteMessage leaves when the message could not be written.
  virtual std::uint32_t WriteFailureCode() const = 0;
  // The code an open message leaves when its text could not be read whole.
  virtual std::uint32_t TextFailureCode() const = 0;
  // A message that must not be written (it is no longer the one that was
  // read): leaves the write failure code and answers false.
  bool RefuseWrite() { return Fail(WriteFailureCode()); }

  // The first line that starts with the prefix and is longer than it; the
  // text position is left just after it.
  bool FindLineZ(const char* prefix, char* buffer, std::uint16_t max);
  bool FindLine(std::string_view prefix, ShortString& line);
  // Every line that starts with the prefix becomes the line; without one, the
  // line goes first and the text is kept to the byte. Each is one pass over
  // the text that leaves every line ended by a single CR (a CR LF before a
  // line that starts with an LF).
  void ReplaceLineZ(const char* prefix, const char* line);
  void ReplaceLine(std::string_view prefix, std::string_view line);
  // Removes every line that starts with the prefix; always normalises.
  void DeleteLinesZ(const char* prefix);
  void DeleteLines(std::string_view prefix);
  // The text of the open message; nullptr when none is open.
  DataStream* TextStream() { return Text(); }
  // Whether the text of the open message was read whole; a format that reads
  // the text only when it is first needed reads it now, and a failure leaves
  // its open code in ErrorCode. Such a message is never written back.
  bool TextReadWhole();

  void SetAreaFlag(std::uint32_t mask, bool on);
  bool TestAreaFlag(std::uint32_t mask) const { return (areaFlags_ & mask) == mask; }
  // One kludge line applied to an address; other lines change nothing.
  virtual void ParseOrigKludge(std::string_view line, FidoAddress& address);
  virtual void ParseDestKludge(std::string_view line, FidoAddress& address);
  // Every kludge line of the text, in text order, applied to the address.
  void ApplyOrigKludges(FidoAddress& address);
  void ApplyDestKludges(FidoAddress& address);

  // Begins a new message at the end of the area; it becomes the current and
  // the open one, stored by WriteMessage.
  virtual bool CreateMessage() = 0;
  virtual bool DeleteMessage() = 0;
  // 0 when the user has none, or the build has no lastread.
  virtual std::int32_t GetLastRead(std::int32_t user) = 0;
  virtual void SetLastRead(std::int32_t user, std::int32_t value) = 0;

  // The reason of the last failure; never reset, meaningful after a false answer.
  std::uint32_t ErrorCode() const { return errorCode_; }
  bool IsOpened() const { return opened_; }

 protected:
  // The first number above this one that exists, 0 when none does. Number by
  // number through MessageExists, unless a format knows its numbers better.
  virtual std::int32_t NumberAfter(std::int32_t number);

  const Profile& profile() const { return profile_; }
  // Records the reason and answers false.
  bool Fail(std::uint32_t code) {
    errorCode_ = code;
    return false;
  }
  void SetOpened(bool opened) { opened_ = opened; }
  void SetCurrentNumber(std::int32_t number) { currentNumber_ = number; }

  // A message is open with a fresh empty text.
  void StartText();
  // A message is open whose text is made and filled by ReadDeferredText when
  // first needed, so a message whose header decides that it is of no
  // interest costs no text stream at all.
  void DeferText() {
    EndText();
    textOpen_ = true;
    textDeferred_ = true;
  }
  // Whether a message is open, without making a deferred text.
  bool HasText() const { return textOpen_; }
  // Fills the empty text of a message whose text was deferred; false when it
  // could not be read whole, which leaves TextFailureCode.
  virtual bool ReadDeferredText(DataStream& text);
  // No message is open. Inline, as DeferText: both come once per message of a walk.
  void EndText() {
    text_.reset();
    textOpen_ = false;
    textDeferred_ = false;
    textWhole_ = true;
  }
  // The whole text in one transfer; the text position is left at its end.
  std::string WholeText();
  // Replaces the whole text; the text position is left at its end.
  void ReplaceWholeText(std::string_view text);

  // Both addresses as they stand, overlaid by the kludge lines in one pass.
  void ApplyKludges(FidoAddress& origin, FidoAddress& destination);

 private:
  // The kludge lines in text order, applied to whichever address is given.
  void ApplyKludgeLines(FidoAddress* origin, FidoAddress* destination);
  // Rewrites the text in one pass: matching lines become the replacement,
  // or go when there is none. Answers whether a line matched.
  bool RewriteLines(std::string_view prefix, const std::string_view* replacement);
  void ReplacePointKludge(std::string_view keyword, std::int16_t point);

  // The text, read first when it was deferred.
  DataStream* Text();

  const Profile& profile_;
  std::uint32_t errorCode_ = 0;
  bool opened_ = false;
  std::uint32_t areaFlags_ = 0;
  std::int32_t currentNumber_ = 0;
  std::unique_ptr<DataStream> text_;
  bool textOpen_ = false;
  bool textDeferred_ = false;
  bool textWhole_ = true;
};

}  // namespace quorvex
