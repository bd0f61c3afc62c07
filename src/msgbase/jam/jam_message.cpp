// The message level of a JAM area: a header with its subfields, shown as
// header fields and kludge lines around the stored text.

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "fido/termination_hold.h"
#include "msgbase/base_file.h"
#include "msgbase/jam/jam_base.h"
#include "msgbase/jam/jam_crc.h"
#include "msgbase/jam/jam_kludges.h"
#include "msgbase/line_cursor.h"

namespace quorvex {

namespace {

constexpr auto kFixedSize = static_cast<std::int64_t>(kJamMessageHeaderSize);

constexpr std::uint32_t IdBit(JamSubfieldId id) { return std::uint32_t{1} << static_cast<unsigned>(id); }

// The ids whose subfields may give the sender, the addressee or the subject.
constexpr std::uint32_t kNameIds = IdBit(JamSubfieldId::SENDERNAME) | IdBit(JamSubfieldId::RECEIVERNAME) |
                                   IdBit(JamSubfieldId::SUBJECT) | IdBit(JamSubfieldId::ENCLOSEDFILE) |
                                   IdBit(JamSubfieldId::ENCLOSEDFREQ);

// What is appended must end where the 32-bit unsigned HdrOffset and
// TxtOffset still reach. A damaged record is followed no further past the
// end than a whole text could reach: a hole larger than that would grow the
// file by nothing but the damage. Nothing to write fits anywhere.
bool FitsAt(std::int64_t end, std::int64_t offset, std::size_t count) {
  if (count == 0) return true;
  return end >= 0 && offset - end <= kMaxTextSize && offset + static_cast<std::int64_t>(count) <= kMaxAreaFileSize;
}

// A CR or a NUL, or an LF right after a CR, at the end of the text.
bool EndsALine(DataStream& text) {
  char tail[2] = {};
  const std::int64_t size = text.GetSize();
  const std::int64_t start = size >= 2 ? size - 2 : 0;
  text.Seek(start);
  const std::int32_t got = text.Read(tail, static_cast<std::int32_t>(size - start));
  const char last = got > 0 ? tail[got - 1] : '\r';
  return IsLineEnd(last) || (last == '\n' && got == 2 && tail[0] == '\r');
}

// Appends the bytes at the offset, at or behind the file's end; a failure
// cuts the file back to where it ended.
bool AppendAt(DataStream& file, std::int64_t end, std::int64_t offset, std::string_view bytes) {
  if (WriteFlushed(file, offset, bytes)) return true;
  CutBack(file, end);
  return false;
}

}  // namespace

void JamBase::EndMessage() {
  EndText();
  header_ = JamMessageHeader{};
  headerWhole_ = true;
  slot_.reset();
  readWhole_ = true;
  keptSubfields_.clear();
  subfieldArea_ = {};
  subfields_.clear();
  subfieldsPending_ = false;
  origin_ = destination_ = FidoAddress{};
  addressesPending_ = false;
  from_.Clear();
  to_.Clear();
  subject_.Clear();
}

bool JamBase::CloseMessage() {
  const bool hadMessage = HasText();
  EndText();
  return hadMessage;
}

bool JamBase::OpenMessage() {
  if (!IsOpened()) return false;
  EndMessage();
  SettleFiles();
  const std::optional<std::size_t> slot = SlotOf(CurrentNumber());
  if (!slot) return Fail(kJamCannotReadHeader);
  if (!LoadMessage(*slot)) {
    EndMessage();
    return false;
  }
  return true;
}

// The window moves under the views of the message last opened: an open one
// is ended first, and a closed one's views are no longer its names.
bool JamBase::PeekNames(MessageNames& names) {
  if (!IsOpened()) return false;
  if (HasText()) EndMessage();
  SettleFiles();
  const std::optional<std::size_t> slot = SlotOf(CurrentNumber());
  JamIndexRecord record;
  return slot && index_.Read(*slot, record) && PeekHeader(record, names);
}

// Nothing of the message is kept, so nothing is ended per message, and the
// files are settled once: a peek that fails stops the pass.
void JamBase::SkipRejected(const NameTest& test) {
  if (!IsOpened() || !HasCurrent()) return;
  if (HasText()) EndMessage();
  SettleFiles();
  const std::optional<std::size_t> first = SlotOf(CurrentNumber());
  if (!first) return;
  const auto end = static_cast<std::size_t>(NumberEnd() - baseHeader_.baseMsgNum);
  JamIndexRecord record;
  MessageNames names;
  for (std::size_t slot = *first; slot < end; ++slot) {
    const bool read = index_.Read(slot, record);
    if (read && !RecordExists(record)) continue;
    if (!read || !PeekHeader(record, names) || test.MayBeWanted(names)) {
      SetCurrentNumber(static_cast<std::int32_t>(std::int64_t{baseHeader_.baseMsgNum} + slot));
      return;
    }
  }
  SetCurrentNumber(0);
}

bool JamBase::PeekHeader(const JamIndexRecord& record, MessageNames& names) {
  const unsigned char* fixed = nullptr;
  JamMessageHeader layout;
  std::string_view subfields;
  if (!FindHeader(record, fixed, layout, subfields)) return false;
  NamesOf(subfields, layout.attribute, names);
  return true;
}

// The names and the subject come from the header; the other subfields are
// split, and the text with the kludge lines around it made, only when first
// needed.
bool JamBase::LoadMessage(std::size_t slot) {
  const unsigned char* fixed = nullptr;
  std::string_view subfields;
  if (!FindMessage(slot, fixed, header_, subfields)) return false;
  std::memcpy(storedHeader_.data(), fixed, kJamMessageHeaderSize);
  headerWhole_ = false;
  subfieldArea_ = subfields;
  slot_ = slot;
  ReadNames();
  subfieldsPending_ = true;
  addressesPending_ = true;
  DeferText();
  return true;
}

bool JamBase::FindMessage(std::size_t slot, const unsigned char*& fixed, JamMessageHeader& layout,
                          std::string_view& subfields) {
  JamIndexRecord record;
  if (!index_.Read(slot, record)) return Fail(kJamCannotReadHeader);
  return FindHeader(record, fixed, layout, subfields);
}

// Every length and offset is held against the file sizes before a byte is
// read or allocated for it.
bool JamBase::FindHeader(const JamIndexRecord& record, const unsigned char*& fixed, JamMessageHeader& layout,
                         std::string_view& subfields) {
  const std::int64_t headersSize = SizeOf(kHeaderFile);
  // Offsets are unsigned, so an area reads up to 4 GiB.
  if (record.IsDeleted() || record.hdrOffset > headersSize) return Fail(kJamHeaderOutsideFile);
  const std::int64_t offset = record.hdrOffset;
  fixed = offset + kFixedSize > headersSize ? nullptr : ViewHeaders(offset, kJamMessageHeaderSize);
  if (!fixed) return Fail(kJamCannotReadHeader);
  DecodeJamMessageLayout(std::string_view(reinterpret_cast<const char*>(fixed), kJamMessageHeaderSize), layout);
  const std::size_t areaSize = std::min<std::uint32_t>(layout.subfieldLen, kJamMaxSubfieldArea);
  // The window may move to hold the subfields too.
  fixed = offset + kFixedSize + static_cast<std::int64_t>(areaSize) > headersSize
              ? nullptr
              : ViewHeaders(offset, kJamMessageHeaderSize + areaSize);
  if (!fixed) return Fail(kJamCannotReadHeader);
  subfields = std::string_view(reinterpret_cast<const char*>(fixed) + kJamMessageHeaderSize, areaSize);
  if (layout.txtLen > static_cast<std::uint32_t>(kMaxTextSize) ||
      std::int64_t{layout.txtOffset} + layout.txtLen > SizeOf(kTextFile)) {
    return Fail(kJamTextOutsideFile);
  }
  return true;
}

const unsigned char* JamBase::ViewHeaders(std::int64_t offset, std::size_t count) {
  return headerWindow_.View(File(kHeaderFile), SizeOf(kHeaderFile), offset, count);
}

const JamMessageHeader& JamBase::Header() const {
  if (!headerWhole_) {
    header_ = DecodeJamMessageHeader(RecordView(storedHeader_));
    headerWhole_ = true;
  }
  return header_;
}

JamMessageHeader& JamBase::Header() {
  std::as_const(*this).Header();
  return header_;
}

void JamBase::ReadNames() {
  MessageNames names;
  NamesOf(subfieldArea_, header_.attribute, names);
  from_.View(names.from);
  to_.View(names.to);
  subject_.View(names.subject);
}

// All that a judgement of the message asks for: one walk over the subfields
// that keeps none of them. A ShortString keeps the first 255 bytes, and so
// is a subfield read.
void JamBase::NamesOf(std::string_view subfields, std::uint32_t attribute, MessageNames& names) const {
  names = MessageNames{};
  ForEachJamSubfield(subfields, [&](const JamSubfield& subfield) {
    // Most subfields give no name: one test of the id passes them over.
    if (subfield.loId >= 32 || ((kNameIds >> subfield.loId) & 1U) == 0) return;
    if (subfield.Is(JamSubfieldId::SENDERNAME)) names.from = subfield.data;
    if (subfield.Is(JamSubfieldId::RECEIVERNAME)) names.to = subfield.data;
    if (GivesSubject(subfield, attribute)) names.subject = subfield.data;
  });
  for (std::string_view* text : {&names.from, &names.to, &names.subject}) *text = text->substr(0, ShortString::kMax);
}

const std::vector<JamSubfield>& JamBase::Subfields() {
  if (!subfieldsPending_) return subfields_;
  subfieldsPending_ = false;
  // A subfield area cut to its limit, one that does not end with a whole
  // subfield, or a subfield read as a string cut to its limit, would lose
  // its tail if it were written back.
  readWhole_ = SplitJamSubfields(subfieldArea_, subfields_) && header_.subfieldLen <= kJamMaxSubfieldArea;
  for (const JamSubfield& subfield : subfields_) {
    if (!IsNamedJamSubfield(subfield.loId)) {
      keptSubfields_.append(subfield.bytes);
    } else if (subfield.data.size() > kJamMaxSubfieldText) {
      readWhole_ = false;
    }
  }
  return subfields_;
}

bool JamBase::SubfieldsReadWhole() {
  Subfields();
  return readWhole_;
}

// The subject, or the enclosed file or request of a message whose attribute
// word says it has one.
bool JamBase::GivesSubject(const JamSubfield& subfield, std::uint32_t attribute) const {
  const auto has = [&](MessageAttribute a) {
    return TestAttributeBits(attribute, TranslateAttribute(a, AttributeFormat::Jam, profile()));
  };
  return subfield.Is(JamSubfieldId::SUBJECT) ||
         (subfield.Is(JamSubfieldId::ENCLOSEDFILE) && has(MessageAttribute::FileAttached)) ||
         (subfield.Is(JamSubfieldId::ENCLOSEDFREQ) && has(MessageAttribute::FileRequest));
}

// Each address subfield in stored order over what an earlier one gave.
void JamBase::ReadAddresses() {
  if (!addressesPending_) return;
  addressesPending_ = false;
  for (const JamSubfield& subfield : Subfields()) {
    const std::string_view text = subfield.data.substr(0, kJamMaxSubfieldText);
    if (subfield.Is(JamSubfieldId::OADDRESS)) ParseAddress(text, origin_);
    if (subfield.Is(JamSubfieldId::DADDRESS)) ParseAddress(text, destination_);
  }
}

bool JamBase::ReadDeferredText(DataStream& text) {
  const JamKludgeLines lines = KludgeLinesOf(Subfields());
  readWhole_ = readWhole_ && lines.whole;
  text.Write(lines.beforeText.data(), static_cast<std::int32_t>(lines.beforeText.size()));
  DataStream& texts = File(kTextFile);
  texts.Reset();
  // A stored text that starts with an LF starts with a line of its own, not
  // with the end of the kludge line before it.
  char first = 0;
  texts.Seek(header_.txtOffset);
  if (!lines.beforeText.empty() && header_.txtLen > 0 && texts.Read(&first, 1) == 1 && first == '\n') {
    text.Write("\n", 1);
  }
  texts.Seek(header_.txtOffset);
  text.CopyFrom(texts, static_cast<std::int32_t>(header_.txtLen));
  if (texts.Status() != kStatusOk) {
    text.Seek(0);
    text.Truncate();
    return false;
  }
  // The lines behind a stored text that does not end its last line start
  // a line of their own.
  if (!lines.afterText.empty() && header_.txtLen > 0 && !EndsALine(text)) text.Write("\r", 1);
  text.Write(lines.afterText.data(), static_cast<std::int32_t>(lines.afterText.size()));
  AimMsgIdAtOrigin();
  return true;
}

// The message id names the origin that OADDRESS gives. A message without one
// gets none, so every opening of it reads the same text.
void JamBase::AimMsgIdAtOrigin() {
  ReadAddresses();
  ShortString msgId;
  if (origin_.zone != 0 && FindLine(kMsgIdKludge, msgId)) SetOrigAddress(origin_, false);
  if (destination_.zone != 0) SetDestAddress(destination_);
}

void JamBase::AddHeaderSubfields(JamSubfieldBuilder& subfields, const FidoAddress& origin,
                                 const FidoAddress& destination) {
  subfields.Add(JamSubfieldId::SENDERNAME, from_.Text());
  subfields.Add(JamSubfieldId::OADDRESS, FormatAddressFull(origin));
  subfields.Add(JamSubfieldId::RECEIVERNAME, to_.Text());
  const bool noDestination = CompareAddress(destination, FidoAddress{}) == 0;
  subfields.Add(JamSubfieldId::DADDRESS, FormatAddressFull(noDestination ? origin : destination));
  const std::string_view subject = subject_.Text();
  if (!subject.empty()) subfields.Add(JamSubfieldId::SUBJECT, subject);
  if (TestAttribute(MessageAttribute::FileAttached)) subfields.Add(JamSubfieldId::ENCLOSEDFILE, subject);
  if (TestAttribute(MessageAttribute::FileRequest)) subfields.Add(JamSubfieldId::ENCLOSEDFREQ, subject);
}

bool JamBase::FilesInPlace() const {
  return std::all_of(files_.begin(), files_.end(),
                     [](const std::unique_ptr<BufferedFile>& file) { return !file || file->StillAtItsName(); });
}

bool JamBase::HasStoredMessage() const {
  return IsOpened() && HasText() && slot_ && *slot_ < index_.Count() && FilesInPlace();
}

bool JamBase::AppendPoints(std::size_t headerLength, std::size_t textLength, std::int64_t& headerAt,
                           std::int64_t& textAt) {
  const std::int64_t headersEnd = SizeOf(kHeaderFile);
  const std::int64_t textsEnd = SizeOf(kTextFile);
  if (File(kHeaderFile).Status() != kStatusOk || File(kTextFile).Status() != kStatusOk) return false;
  if (!claims_) {
    JamAreaClaims claims;
    if (!FindClaims(index_, File(kHeaderFile), headersEnd, textsEnd, claims)) return false;
    claims_ = std::move(claims);
  }
  headerAt = claims_->headers.PlaceFor(headersEnd, static_cast<std::int64_t>(headerLength));
  textAt = claims_->texts.PlaceFor(textsEnd, static_cast<std::int64_t>(textLength));
  return FitsAt(headersEnd, headerAt, headerLength) && FitsAt(textsEnd, textAt, textLength);
}

// The new header goes behind everything in the header file, and only then
// does the index record point at it: a write that fails leaves the message
// as it was.
bool JamBase::StoreHeader(const JamMessageHeaderBytes& fixed, std::string_view subfields, std::int64_t headerAt,
                          std::uint32_t userCrc) {
  const std::int64_t headersEnd = SizeOf(kHeaderFile);
  const std::string bytes = std::string(RecordView(fixed)) + std::string(subfields);
  ForgetSizes();
  if (!AppendAt(File(kHeaderFile), headersEnd, headerAt, bytes)) return false;
  const JamIndexRecord record{.userCrc = userCrc, .hdrOffset = static_cast<std::uint32_t>(headerAt)};
  if (index_.Store(*slot_, record)) return true;
  CutBack(File(kHeaderFile), headersEnd);
  return false;
}

JamMessageHeader JamBase::StoredLayout() const {
  JamMessageHeader layout;
  DecodeJamMessageLayout(RecordView(storedHeader_), layout);
  return layout;
}

char* JamBase::SubfieldRoom() {
  if (!subfieldRoom_) subfieldRoom_.reset(new char[kJamMaxSubfieldArea]);
  return subfieldRoom_.get();
}

// The subfields written are split at once: the kept ones and readWhole_
// stay as the message was read.
void JamBase::KeepStored(const JamMessageHeaderBytes& fixed, std::string_view subfields) {
  storedHeader_ = fixed;
  std::copy(subfields.begin(), subfields.end(), SubfieldRoom());
  subfieldArea_ = std::string_view(SubfieldRoom(), subfields.size());
  SplitJamSubfields(subfieldArea_, subfields_);
  subfieldsPending_ = false;
}

// The text goes behind everything in the text file, then the header.
bool JamBase::WriteMessage() {
  if (!IsOpened() || !HasText() || !slot_ || !FilesInPlace() || !TextReadWhole() || !SubfieldsReadWhole()) {
    return Fail(kJamCannotWrite);
  }
  const TerminationHold holdTermination;
  SettleFiles();
  FidoAddress origin, destination;
  GetAddresses(origin, destination);
  JamSubfieldBuilder subfields;
  AddHeaderSubfields(subfields, origin, destination);
  JamStoredText stored;
  if (!StoreTextLines(WholeText(), subfields, stored)) return Fail(kJamCannotWrite);
  subfields.AddAsRead(keptSubfields_);
  if (!subfields.Fits()) return Fail(kJamCannotWrite);

  std::int64_t headerAt = 0, textAt = 0;
  if (!AppendPoints(kJamMessageHeaderSize + subfields.Bytes().size(), stored.body.size(), headerAt, textAt)) {
    return Fail(kJamCannotWrite);
  }
  JamMessageHeader header = Header();
  header.subfieldLen = static_cast<std::uint32_t>(subfields.Bytes().size());
  header.msgIdCrc = stored.msgIdCrc;
  header.replyCrc = stored.replyCrc;
  header.txtOffset = static_cast<std::uint32_t>(textAt);
  header.txtLen = static_cast<std::uint32_t>(stored.body.size());
  const JamMessageHeaderBytes fixed = EncodeJamMessageHeader(header);
  const bool isNew = *slot_ == index_.Count();
  const std::int64_t textsEnd = SizeOf(kTextFile);
  ForgetSizes();
  if (!AppendAt(File(kTextFile), textsEnd, textAt, stored.body)) return Fail(kJamCannotWrite);
  if (!StoreHeader(fixed, subfields.Bytes(), headerAt, JamCrc(to_.Text()))) {
    CutBack(File(kTextFile), textsEnd);
    return Fail(kJamCannotWrite);
  }
  if (isNew) AdjustActiveMsgs(1);
  CountWrite();
  header_ = header;
  KeepStored(fixed, subfields.Bytes());
  origin_ = origin;
  destination_ = destination;
  return true;
}

// The stored subfields with the one that gave the subject holding it now, or
// a SUBJECT subfield added behind them.
bool JamBase::SubfieldsWithSubject(std::string& area) {
  const JamMessageHeader stored = StoredLayout();
  if (stored.subfieldLen > kJamMaxSubfieldArea) return false;  // not read whole
  const JamSubfield* source = nullptr;
  for (const JamSubfield& subfield : Subfields()) {
    if (GivesSubject(subfield, stored.attribute)) source = &subfield;
  }
  if (source) {
    area = WithSubfieldData(subfieldArea_, *source, subject_.Text());
  } else {
    std::vector<JamSubfield> whole;
    if (!SplitJamSubfields(subfieldArea_, whole)) return false;
    JamSubfieldBuilder subject;
    subject.Add(JamSubfieldId::SUBJECT, subject_.Text());
    area = std::string(subfieldArea_) + subject.Bytes();
  }
  return area.size() <= kJamMaxSubfieldArea;
}

// The text stays where it is; the header is the stored bytes with only
// SubfieldLen new, the index record keeps its UserCRC as stored.
bool JamBase::WriteSubject() {
  std::string subfields;
  JamIndexRecord record;
  if (!HasStoredMessage() || !index_.Read(*slot_, record) || !SubfieldsWithSubject(subfields)) {
    return Fail(kJamCannotWrite);
  }
  const TerminationHold holdTermination;
  SettleFiles();
  JamMessageHeader layout = StoredLayout();
  layout.subfieldLen = static_cast<std::uint32_t>(subfields.size());
  JamMessageHeaderBytes fixed = storedHeader_;
  EncodeJamMessageLayout(layout, fixed);
  std::int64_t headerAt = 0, textAt = 0;
  if (!AppendPoints(kJamMessageHeaderSize + subfields.size(), 0, headerAt, textAt) ||
      !StoreHeader(fixed, subfields, headerAt, record.userCrc)) {
    return Fail(kJamCannotWrite);
  }
  CountWrite();
  header_.subfieldLen = layout.subfieldLen;
  KeepStored(fixed, subfields);
  return true;
}

// The new message takes the number after the last; it is counted once
// WriteMessage has stored it.
bool JamBase::CreateMessage() {
  if (!IsOpened()) return false;
  const std::int64_t number = std::int64_t{baseHeader_.baseMsgNum} + static_cast<std::int64_t>(index_.Count());
  if (number > std::numeric_limits<std::int32_t>::max()) return false;
  EndMessage();
  SettleFiles();
  header_.signature = kJamSignature;
  header_.revision = 1;
  header_.msgIdCrc = kJamNone;
  header_.replyCrc = kJamNone;
  header_.passwordCrc = kJamNone;
  header_.messageNumber = static_cast<std::uint32_t>(number);
  slot_ = index_.Count();
  SetCurrentNumber(static_cast<std::int32_t>(number));
  SetDateWritten(GetTimeStamp());
  StartText();
  return true;
}

}  // namespace quorvex
