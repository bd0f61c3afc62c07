/*
 * Opens and creates Squish areas, finds messages through the index and decodes their headers,
 * control information and text. A message number leads to an index record, whose offset leads to a
 * frame in the data file; opening and peeking share the same checks on both steps. An opened
 * message keeps its raw header, and the full header and the text are decoded only on demand. The
 * numbering rests on header_ and indexCount_, which opening or creating an area sets and closing
 * it resets.
 */
#include "msgbase/squish/squish_base.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "fido/file_helpers.h"
#include "fido/record_codec.h"
#include "msgbase/lastread_file.h"
#include "msgbase/squish/squish_control.h"
#include "msgbase/zero_terminated_field.h"

namespace quorvex {

namespace {

// Upper case as the format names them; a lower-case file is found as well.
constexpr std::string_view kDataExtension = "SQD";
constexpr std::string_view kIndexExtension = "SQI";
constexpr std::string_view kLastReadExtension = "SQL";

// The names where the message header lies.
MessageNames NamesIn(const unsigned char* header) {
  const auto* bytes = reinterpret_cast<const char*>(header);
  return MessageNames{FieldView<sizeof(SquishMessageHeader::from)>(bytes + kSquishFromOffset),
                      FieldView<sizeof(SquishMessageHeader::to)>(bytes + kSquishToOffset),
                      FieldView<sizeof(SquishMessageHeader::subj)>(bytes + kSquishSubjectOffset)};
}

SquishBaseHeader CreationHeader() {
  SquishBaseHeader header;
  header.len = kSquishBaseHeaderSize;
  header.uid = 1;
  SetFieldText(header.base, "$ZUBEL$");
  // The area has no frames yet, so their end lies directly behind the base header.
  header.end_frame = kSquishBaseHeaderSize;
  header.max_msg = 65535;
  header.keep_days = 32767;
  header.sz_sqhdr = kSquishFrameHeaderSize;
  return header;
}

}  // namespace

SquishBase::SquishBase(const Profile& profile) : MessageBase(profile) {}

// Inside a destructor the call reaches this class's own CloseArea, never an override in a derived
// class.
SquishBase::~SquishBase() { CloseArea(); }

// Both "area" and "area." become "area.", so FileName only has to append the extension.
bool SquishBase::SetAreaPath(std::string_view path) {
  path_ = path;
  if (path_.empty() || path_.back() != '.') path_ += '.';
  // A name cut at 255 characters would open some other file.
  return path.size() + 1 + kDataExtension.size() <= ShortString::kMax;
}

ShortString SquishBase::FileName(std::string_view extension) const { return path_ + extension; }

// Both callers get here before SetOpened(true), so a failed attempt leaves the area closed, with
// no path or files held.
bool SquishBase::FailOpening(std::uint32_t code) {
  files_.Close();
  path_.clear();
  return Fail(code);
}

bool SquishBase::OpenArea(std::string_view path) {
  CloseArea();
  if (!SetAreaPath(path)) return FailOpening(kSquishNoDataFile);
  const ShortString dataName = FileName(kDataExtension);
  const ShortString indexName = FileName(kIndexExtension);
  if (!FileExists(dataName)) return FailOpening(kSquishNoDataFile);
  if (!FileExists(indexName)) return FailOpening(kSquishNoIndexFile);
  // Open answers 0 for success; any other value is the code to report.
  if (const std::uint32_t code = files_.Open(dataName, indexName, profile())) return FailOpening(code);
  if (!ReadBaseHeader()) return FailOpening(kSquishCannotOpenData);
  // Counted after the files are open; ExistingCount limits the message numbers by it.
  indexCount_ = files_.IndexCount();
  SetOpened(true);
  return true;
}

bool SquishBase::CreateArea(std::string_view path) {
  CloseArea();
  if (!SetAreaPath(path)) return FailOpening(kSquishCannotCreateData);
  if (const std::uint32_t code = files_.Create(FileName(kDataExtension), FileName(kIndexExtension), profile())) {
    return FailOpening(code);
  }
  // WriteHeader also keeps the header in header_, so a new area need not be read back.
  if (!WriteHeader(CreationHeader())) return FailOpening(kSquishCannotCreateData);
  indexCount_ = 0;
  SetOpened(true);
  return true;
}

bool SquishBase::CloseArea() {
  ForgetOpenMessage();
  // The header must go out before the files are closed and header_ is reset. The result is held
  // until the end, so a failed write still releases everything. Closing an area that is not open
  // counts as success.
  const bool written = !IsOpened() || headerWritten_ || WriteHeader(header_);
  files_.Close();
  path_.clear();
  header_ = SquishBaseHeader{};
  headerWritten_ = true;
  indexCount_ = 0;
  SetOpened(false);
  return written || Fail(kSquishFrameFailed);
}

// A number without an index record does not exist, whatever num_msg says.
std::int32_t SquishBase::ExistingCount() const {
  // With num_msg 12 and 10 index records, the numbers 1 to 10 exist. Comparing unsigned lets a
  // huge damaged num_msg lose to the index count before the cast back to signed.
  return static_cast<std::int32_t>(std::min<std::uint32_t>(header_.num_msg, static_cast<std::uint32_t>(indexCount_)));
}

bool SquishBase::MessageExists(std::int32_t number) { return number >= 1 && number <= ExistingCount(); }

// With 10 messages, 9 gives 10, 10 gives 0 for no further message, and 0 gives 1.
std::int32_t SquishBase::NumberAfter(std::int32_t number) {
  return number < ExistingCount() ? std::max(number, 0) + 1 : 0;
}

std::int32_t SquishBase::CurrentUid() {
  SquishIndexRecord record;
  // Index records count from 0 and messages from 1, so message 1 is record 0. No current message
  // and an unreadable record both answer 0.
  if (!MessageExists(CurrentNumber()) || !files_.ReadIndexRecord(CurrentNumber() - 1, record)) return 0;
  return static_cast<std::int32_t>(record.umsgid);
}

// Searches the index from the front, and the first match wins. An unreadable record ends the
// search like a missing uid, leaving 0 as the current number.
void SquishBase::SeekUid(std::int32_t uid) {
  SquishIndexRecord record;
  for (std::int32_t index = 0; index < ExistingCount() && files_.ReadIndexRecord(index, record); ++index) {
    if (record.umsgid == static_cast<std::uint32_t>(uid)) {
      SetCurrentNumber(index + 1);
      return;
    }
  }
  SetCurrentNumber(0);
}

bool SquishBase::ReadBaseHeader() {
  if (!files_.ReadHeader(header_)) return false;
  // header_ now equals what the file holds, so CloseArea has nothing to write.
  headerWritten_ = true;
  return true;
}

// Drops the text and number of the open message, but leaves record_, frame_ and message_ alone;
// ClearMessage resets those when an open fails.
void SquishBase::ForgetOpenMessage() {
  EndText();
  number_ = 0;
  isNew_ = false;
}

// What decides whether the message opens is checked here; its control
// information and text are read when first needed, so a message judged by
// its header costs its index record, frame header and message header.
bool SquishBase::OpenMessage() {
  ForgetOpenMessage();
  if (!LoadMessage()) {
    ClearMessage();
    return false;
  }
  DecodeSquishMessageNames(RecordView(storedHeader_), message_);
  // Only the names and subject are decoded so far; this makes the first Header() call decode the
  // rest from storedHeader_.
  headerWhole_ = false;
  number_ = CurrentNumber();
  DeferText();
  return true;
}

bool SquishBase::PeekNames(MessageNames& names) {
  ForgetOpenMessage();
  return PeekNamesOf(CurrentNumber(), names);
}

// Nothing of a peeked message is kept, so nothing is ended per message.
void SquishBase::SkipRejected(const NameTest& test) {
  ForgetOpenMessage();
  std::int32_t number = CurrentNumber();
  // Stops at the first message that may be wanted, at the end of the area, or at a message whose
  // names cannot be read. That last one stays current, so it is not silently skipped.
  for (MessageNames names; number != 0 && PeekNamesOf(number, names) && !test.MayBeWanted(names);) {
    number = SquishBase::NumberAfter(number);
  }
  SetCurrentNumber(number);
}

bool SquishBase::PeekNamesOf(std::int32_t number, MessageNames& names) {
  SquishIndexRecord record;
  SquishFrameHeader frame;
  const unsigned char* header = nullptr;
  if (!FindMessage(number, record, frame, header)) return false;
  names = NamesIn(header);
  return true;
}

bool SquishBase::LoadMessage() {
  const unsigned char* header = nullptr;
  if (!FindMessage(CurrentNumber(), record_, frame_, header)) return false;
  frameOffset_ = record_.ofs;
  // Copied so that a later Header() does not depend on the pointer the file layer handed out.
  std::memcpy(storedHeader_.data(), header, storedHeader_.size());
  return true;
}

// Fills the caller's record and frame rather than the members, so peeking can use locals and leave
// the members untouched.
bool SquishBase::FindMessage(std::int32_t number, SquishIndexRecord& record, SquishFrameHeader& frame,
                             const unsigned char*& header) {
  if (number == 0) return Fail(kSquishNoCurrent);
  if (!MessageExists(number) || !files_.ReadIndexRecord(number - 1, record)) return Fail(kSquishIndexFailed);
  return FindMessageFrame(record.ofs, frame, header);
}

void SquishBase::ClearMessage() {
  frameOffset_ = 0;
  frame_ = SquishFrameHeader{};
  record_ = SquishIndexRecord{};
  message_ = SquishMessageHeader{};
  // Marked whole so that Header() returns the emptied message_ instead of decoding what an earlier
  // message left in storedHeader_.
  headerWhole_ = true;
}

// The message must lie inside its frame and the frame inside the file, so
// nothing past what the file holds is read or allocated.
bool SquishBase::FindMessageFrame(std::uint32_t offset, SquishFrameHeader& frame, const unsigned char*& header) {
  // A smaller offset would point into the base header.
  if (offset < kSquishBaseHeaderSize || !files_.ViewMessageFrame(offset, frame, header)) {
    return Fail(kSquishFrameFailed);
  }
  if (frame.id != kSquishFrameId) return Fail(kSquishNotAFrame);
  // Summed in 64 bits, so a huge clen cannot wrap around and pass as a small length.
  const std::uint64_t headerAndControl = std::uint64_t{kSquishMessageHeaderSize} + frame.clen;
  // The order matters: msg_length is known to cover header and control information before they are
  // subtracted from it. What remains is the text, which may be kMaxTextSize long plus one byte for
  // its terminator.
  if (!header || frame.frame_type != kSquishMessageFrame || frame.msg_length > frame.frame_length ||
      files_.PastDataEnd(offset, frame.msg_length) || frame.msg_length < headerAndControl ||
      frame.clen >= kSquishControlLimit || frame.msg_length - headerAndControl > std::uint64_t{kMaxTextSize} + 1) {
    return Fail(kSquishFrameFailed);
  }
  return true;
}

// Control information and text in one transfer.
bool SquishBase::ReadDeferredText(DataStream& text) {
  // FindMessageFrame has already bounded msg_length, so the subtraction cannot go below zero and
  // the buffer stays limited.
  std::string bytes(frame_.msg_length - kSquishMessageHeaderSize, '\0');
  if (!files_.ReadRoom(frameOffset_, kSquishMessageHeaderSize, frame_.msg_length - kSquishMessageHeaderSize,
                       bytes.data())) {
    return false;
  }
  const std::string_view stored(bytes);
  // With clen 40 and 140 bytes read, the first 40 are control information and the other 100 the
  // text, or 99 once a final NUL is removed.
  std::string_view body = stored.substr(frame_.clen);
  // Only a NUL is the terminator: other programs store the text without one.
  terminated_ = !body.empty() && body.back() == '\0';
  if (terminated_) body.remove_suffix(1);
  std::string lines;
  // A kludge line cut on reading would lose its tail when written back.
  readWhole_ = KludgeLinesOfControl(stored.substr(0, frame_.clen), lines);
  // The kludge lines go in ahead of the body, so the reader meets them at the start of the text.
  text.Write(lines.data(), static_cast<std::int32_t>(lines.size()));
  text.Write(body.data(), static_cast<std::int32_t>(body.size()));
  return true;
}

bool SquishBase::CloseMessage() {
  if (!HasOpenMessage()) return false;
  ForgetOpenMessage();
  return true;
}

// Decodes at most once per opened message, although const; later calls return message_ with any
// changes made since.
const SquishMessageHeader& SquishBase::Header() const {
  if (!headerWhole_) {
    DecodeSquishMessageHeader(RecordView(storedHeader_), message_);
    headerWhole_ = true;
  }
  return message_;
}

SquishMessageHeader& SquishBase::Header() {
  // as_const selects the const overload; a plain call would recurse into this one.
  std::as_const(*this).Header();
  return message_;
}

// The names and the subject are decoded by every open.
MessageNames SquishBase::Names() const {
  return MessageNames{FieldView(message_.from), FieldView(message_.to), FieldView(message_.subj)};
}

// Going through Header() completes the decoding before the change. Written straight into message_,
// the new name would be overwritten by the next full decode.
void SquishBase::SetFrom(std::string_view name) { SetFieldText(Header().from, name); }

void SquishBase::SetTo(std::string_view name) { SetFieldText(Header().to, name); }

void SquishBase::SetSubject(std::string_view subject) { SetFieldText(Header().subj, subject); }

bool SquishBase::TestAttribute(MessageAttribute attribute) const {
  return TestAttributeBits(Header().attr, TranslateAttribute(attribute, AttributeFormat::Squish, profile()));
}

void SquishBase::SetAttribute(MessageAttribute attribute, bool on) {
  const std::uint32_t bits = TranslateAttribute(attribute, AttributeFormat::Squish, profile());
  Header().attr = SetAttributeBits(Header().attr, bits, on);
}

void SquishBase::GetDateWritten(TimeStamp& date) const { UnpackSquishDate(Header().date_written, date); }

void SquishBase::GetDateArrived(TimeStamp& date) const { UnpackSquishDate(Header().date_arrived, date); }

void SquishBase::SetDateWritten(const TimeStamp& date) { Header().date_written = PackSquishDate(date); }

void SquishBase::SetDateArrived(const TimeStamp& date) { Header().date_arrived = PackSquishDate(date); }

bool SquishBase::WriteHeader(const SquishBaseHeader& header) {
  // header_ is replaced only after the write succeeded, so on failure the members stay as they
  // were.
  if (!files_.WriteData({SquishFiles::HeaderPlace(header)})) return false;
  header_ = header;
  headerWritten_ = true;
  return true;
}

std::int32_t SquishBase::GetLastRead(std::int32_t user) {
  // A closed area has an empty path_, and FileName would then give the bare extension.
  if (!profile().hasLastRead || !IsOpened()) return 0;
  return ReadLastReadEntry(FileName(kLastReadExtension), user, profile());
}

// Does nothing when the profile keeps no last-read file or the area is closed, and the caller is
// not told.
void SquishBase::SetLastRead(std::int32_t user, std::int32_t value) {
  if (profile().hasLastRead && IsOpened()) WriteLastReadEntry(FileName(kLastReadExtension), user, value, profile());
}

}  // namespace quorvex
