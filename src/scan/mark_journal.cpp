/*
 * Writes and reads back a two-record file that tells a later run whether a packet went out. Begin
 * stores the first record at offset 0 and Arm puts the second right behind it, with a checksum
 * that runs over both, so Begin has to come first. ReadMarkJournal decodes in the same order and
 * looks for the second record only once the first has proved whole. The size of the first record
 * ties the two sides together: it is where Arm writes, where the decoder splits the bytes and
 * where AbandonPacket cuts.
 */
#include "scan/mark_journal.h"

#include <memory>

#include "fido/buffered_file.h"
#include "fido/crc32.h"
#include "fido/record_codec.h"
#include "fido/text.h"
#include "msgbase/area_kind.h"

namespace quorvex {

namespace {

constexpr std::string_view kMsgJournalName = "marks.jnl";
constexpr std::string_view kBaseJournalExtension = "jnl";

// The first four bytes of each record.
constexpr std::string_view kPendingTag = "QVMJ";
constexpr std::string_view kArmedTag = "QVMA";
constexpr std::size_t kTagSize = 4;
// Tag, device and inode as two 32-bit halves each, checksum.
constexpr std::size_t kArmedSize = kTagSize + 4 * 4 + 4;
// No run marks so many reports; anything larger is no journal of ours.
constexpr std::int32_t kLargestJournal = 64 * 1024 * 1024;

std::uint32_t Checksum(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) crc = Crc32Update(crc, c);
  return ~crc;
}

void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

// The caller picks a prefix wide enough for the text, since higher bits of the length are dropped:
// one byte counts to 255, two to 65535.
void PutText(std::string& out, std::string_view text, std::size_t lengthBytes) {
  for (std::size_t i = 0; i < lengthBytes; ++i) out.push_back(static_cast<char>(text.size() >> (8 * i)));
  out.append(text);
}

// The checksum of everything before it closes a record.
void Seal(std::string& record, std::string_view before = {}) {
  // The sum is taken before PutU32 appends it, so it never covers itself.
  PutU32(record, Checksum(std::string(before) + record));
}

std::string PendingRecord(std::string_view tempPath, const std::vector<FoundReport>& reports) {
  std::string body;
  PutText(body, tempPath, 2);
  PutU32(body, static_cast<std::uint32_t>(reports.size()));
  for (const FoundReport& report : reports) {
    PutU32(body, static_cast<std::uint32_t>(report.number));
    for (const ShortString* field : {&report.fingerprint.from, &report.fingerprint.to, &report.fingerprint.subject}) {
      PutText(body, *field, 1);
    }
    PutU32(body, report.fingerprint.textCrc);
  }
  // Tag and body size take 8 bytes and the checksum 4: a 10-byte path without reports gives a body
  // of 2 + 10 + 4 = 16 bytes and a record of 28.
  std::string record(kPendingTag);
  PutU32(record, static_cast<std::uint32_t>(body.size()));
  record += body;
  Seal(record);
  return record;
}

std::string ArmedRecord(std::string_view pending, const FileIdentity& temp) {
  std::string record(kArmedTag);
  for (std::uint64_t value : {temp.device, temp.inode}) {
    PutU32(record, static_cast<std::uint32_t>(value));
    PutU32(record, static_cast<std::uint32_t>(value >> 32));
  }
  Seal(record, pending);
  return record;
}

std::string_view ReadText(RecordReader& in, std::size_t lengthBytes) {
  const std::size_t length = lengthBytes == 1 ? in.U8() : in.U16();
  return in.View(length);
}

bool DecodeReports(RecordReader& in, std::vector<FoundReport>& reports) {
  const std::uint32_t count = in.U32();
  // Each report takes at least its number, three lengths and its checksum.
  if (!in.Ok() || count > in.Remaining() / 11) return false;
  // The bound above comes first so that a damaged count cannot ask for huge memory: 110 bytes left
  // admit at most 10 reports.
  reports.reserve(count);
  for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
    FoundReport report{};
    report.number = in.I32();
    report.fingerprint.from = ReadText(in, 1);
    report.fingerprint.to = ReadText(in, 1);
    report.fingerprint.subject = ReadText(in, 1);
    report.fingerprint.textCrc = in.U32();
    reports.push_back(report);
  }
  return in.Ok() && in.Remaining() == 0;
}

// The first record: its tag, length and checksum, and a body that decodes
// whole with nothing left over.
bool DecodePending(std::string_view bytes, PendingMarks& pending) {
  RecordReader head(bytes);
  if (head.View(kTagSize) != kPendingTag) return false;
  const std::uint32_t bodySize = head.U32();
  // The body size is compared first, so the subtraction behind it cannot go below zero; the 4
  // bytes kept back are the checksum's.
  if (!head.Ok() || bodySize > head.Remaining() || head.Remaining() - bodySize < 4) return false;
  const std::size_t sealed = kTagSize + 4 + bodySize;
  RecordReader seal(bytes.substr(sealed, 4));
  if (seal.U32() != Checksum(bytes.substr(0, sealed))) return false;
  RecordReader body(bytes.substr(kTagSize + 4, bodySize));
  pending.tempPath = ReadText(body, 2);
  if (!body.Ok() || !DecodeReports(body, pending.reports)) return false;
  // At most the size of bytes, by the length check above, so DecodeArmed can split there without
  // substr throwing.
  pending.pendingSize = static_cast<std::uint32_t>(sealed + 4);
  return true;
}

// The second record, sealed over the first: exactly what follows it.
bool DecodeArmed(std::string_view bytes, PendingMarks& pending) {
  const std::string_view record = bytes.substr(pending.pendingSize);
  // An exact size, 4 + 16 + 4 = 24 bytes: a half-written second record, or one with bytes after
  // it, leaves the journal unarmed but not damaged.
  if (record.size() != kArmedSize || record.substr(0, kTagSize) != kArmedTag) return false;
  RecordReader in(record.substr(kTagSize));
  std::uint64_t halves[4];
  for (std::uint64_t& half : halves) half = in.U32();
  if (in.U32() != Checksum(bytes.substr(0, bytes.size() - 4))) return false;
  pending.temp = FileIdentity{halves[0] | halves[1] << 32, halves[2] | halves[3] << 32};
  return true;
}

bool ReadWhole(std::string_view path, const Profile& profile, std::string& bytes) {
  BufferedFile file(path, kModeReadOnly, profile);
  if (file.Status() != kStatusOk) return false;
  const std::int64_t size = file.GetSize();
  if (file.Status() != kStatusOk || size < 0 || size > kLargestJournal) return false;
  const auto count = static_cast<std::int32_t>(size);
  bytes.assign(static_cast<std::size_t>(count), '\0');
  return file.Read(bytes.data(), count) == count && file.Status() == kStatusOk;
}

// Opens the journal, writes at the offset, cuts it there when asked, and
// makes it durable; the stream status of a failure, 0 when it succeeded.
std::int32_t StoreDurably(std::string_view path, const Profile& profile, int mode, std::uint32_t at,
                          std::string_view bytes, bool cut) {
  BufferedFile file(path, mode, profile);
  file.Seek(at);
  file.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  if (cut) file.Truncate();
  const bool stored = file.Status() == kStatusOk && file.Sync() && file.Close();
  // When Sync or Close fails and the stream status is still 0, the write error stands in, so a
  // failure never returns kStatusOk.
  return stored ? kStatusOk : (file.Status() != kStatusOk ? file.Status() : kStatusWriteError);
}

}  // namespace

ShortString MarkJournalPath(std::string_view areaSpec) {
  ShortString path;
  switch (ParseAreaSpec(areaSpec, path)) {
    case AreaKind::FidoMsg: return AddBackslash(path) + kMsgJournalName;
    case AreaKind::Squish:
    // A base that already ends in a dot gets no second one: "echo" and "echo." both give
    // "echo.jnl".
    case AreaKind::Jam: return (path.empty() || path.back() != '.' ? path + "." : path) + kBaseJournalExtension;
    case AreaKind::Invalid: break;
  }
  return ShortString();
}

// On kDamaged, pending may hold a half-decoded path or part of the reports, so only kRead makes it
// usable.
JournalReading ReadMarkJournal(std::string_view path, const Profile& profile, PendingMarks& pending) {
  pending = PendingMarks{};
  if (!FileExists(path)) return JournalReading::kNone;
  std::string bytes;
  if (!ReadWhole(path, profile, bytes) || !DecodePending(bytes, pending)) return JournalReading::kDamaged;
  pending.armed = DecodeArmed(bytes, pending);
  return JournalReading::kRead;
}

void AbandonPacket(std::string_view journalPath, const Profile& profile, std::uint32_t pendingSize,
                   const std::function<void()>& removeTemp) {
  const bool cut = StoreDurably(journalPath, profile, kModeReadWrite, pendingSize, {}, true) == kStatusOk;
  if (!cut) EraseFile(journalPath);
  removeTemp();
  // The journal outlives the temporary file here, so a run stopped in between still finds the name
  // to remove.
  if (cut) EraseFile(journalPath);
}

bool MarkJournal::Begin(std::string_view tempPath) {
  written_ = PendingMarks{};
  written_.tempPath = AbsolutePath(tempPath);
  pendingRecord_ = PendingRecord(written_.tempPath, reports_);
  written_.pendingSize = static_cast<std::uint32_t>(pendingRecord_.size());
  // Set before the store, so that Abandon and Remove also clear up after a journal that was only
  // partly written.
  begun_ = true;
  return Store(kModeCreate, 0, pendingRecord_) && SyncEntry();
}

// Takes the file's identity before sealing, so a later run can tell this file from another that
// has taken its name. Begin has already synced the journal's directory entry, so only the file is
// synced here.
bool MarkJournal::Arm() {
  if (LookUpFile(written_.tempPath, written_.temp) != PathState::kPresent) return Failed(kStatusAccessError);
  written_.armed = true;
  return Store(kModeReadWrite, written_.pendingSize, ArmedRecord(pendingRecord_, written_.temp));
}

void MarkJournal::Abandon(const std::function<void()>& removeTemp) {
  if (begun_) AbandonPacket(path_, profile_, written_.pendingSize, removeTemp);
  // A second call, or one after Remove, does nothing until Begin runs again.
  begun_ = false;
}

void MarkJournal::Remove() {
  if (begun_) EraseFile(path_);
  begun_ = false;
}

bool MarkJournal::Store(int mode, std::uint32_t at, std::string_view bytes) {
  status_ = StoreDurably(path_, profile_, mode, at, bytes, false);
  return status_ == kStatusOk;
}

bool MarkJournal::SyncEntry() { return SyncDirectoryEntry(path_) || Failed(kStatusWriteError); }

bool MarkJournal::Failed(std::int32_t status) {
  status_ = status;
  return false;
}

}  // namespace quorvex
