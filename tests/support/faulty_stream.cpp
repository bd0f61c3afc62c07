/*
 * Passes calls on to a real stream while counting them in the shared plan, which decides which
 * ones fail. Writes collect in pending_ and reach the file through Commit, which reads, truncates,
 * syncs and closes run first so that they act on current contents. The position is kept here and
 * applied by a Seek before the file is touched. The first error stays in status_ until Reset, and
 * most operations stop there once it is set.
 */
#include "support/faulty_stream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ostream>
#include <utility>

namespace quorvex::testing {

namespace {

const char* NameOf(StreamOperation operation) {
  switch (operation) {
    case StreamOperation::Read: return "read";
    case StreamOperation::Write: return "write";
    case StreamOperation::Flush: return "flush";
    case StreamOperation::Truncate: return "truncate";
    case StreamOperation::Sync: return "fsync";
    case StreamOperation::Close: return "close";
  }
  return "?";
}

}  // namespace

void PrintTo(const StreamFaults& faults, std::ostream* os) {
  if (faults.nth == 0) {
    *os << "no faults";
    return;
  }
  *os << NameOf(faults.operation) << " " << faults.nth << (faults.fromThenOn ? " and later" : " once")
      << (faults.shortRead ? ", short" : "") << (faults.diskFull ? ", disk full" : "") << " refused";
}

// The call is counted before the fault is looked at, so the counts stay right for operations no
// fault was asked for. With nth 3, calls 3, 4 and 5 strike if fromThenOn is set, otherwise call 3
// alone.
bool FaultPlan::Strikes(StreamOperation operation) {
  const int call = ++calls[static_cast<std::size_t>(operation)];
  if (onCall) onCall(operation, call);
  if (faults.nth == 0 || faults.operation != operation) return false;
  return faults.fromThenOn ? call >= faults.nth : call == faults.nth;
}

FaultyStream::FaultyStream(std::unique_ptr<DataStream> file, FaultPlan& plan) : file_(std::move(file)), plan_(plan) {
  status_ = file_->Status();
  position_ = file_->GetPos();
}

FaultyStream::~FaultyStream() {
  if (!closed_) Close();
}

// A strike is reported even when an earlier error is already held, but it does not replace that
// error.
bool FaultyStream::Fails(StreamOperation operation, std::int32_t status) {
  if (!plan_.Strikes(operation)) return false;
  if (status_ == kStatusOk) status_ = status;
  return true;
}

void FaultyStream::TakeFileStatus() {
  if (status_ == kStatusOk) status_ = file_->Status();
}

std::int32_t FaultyStream::Read(void* buf, std::int32_t count) {
  if (count <= 0) return 0;
  auto* out = static_cast<unsigned char*>(buf);
  // Zeroed in full first, so whatever a failed or short read does not deliver comes back as zeros,
  // not as the caller's old bytes.
  std::memset(out, 0, static_cast<std::size_t>(count));
  if (status_ != kStatusOk || !Commit()) return 0;
  if (Fails(StreamOperation::Read, plan_.faults.shortRead ? kStatusReadPastEnd : kStatusAccessError)) {
    if (!plan_.faults.shortRead) return 0;
    // A short read goes on with the error already set: asked for 9 bytes it fetches at most 4,
    // moves the position by what it got, and leaves the stream failed for the next call.
    count /= 2;
  }
  file_->Seek(position_);
  const std::int32_t got = std::max(file_->Read(out, count), 0);
  position_ += got;
  plan_.bytesRead += got;
  TakeFileStatus();
  return got;
}

void FaultyStream::Write(const void* buf, std::int32_t count) {
  if (count <= 0 || status_ != kStatusOk) return;
  if (Fails(StreamOperation::Write, kStatusWriteError)) return;
  // The bytes are copied, so the caller may reuse its buffer before the flush. The position moves
  // on at once, as though the file had taken them.
  pending_.push_back({position_, std::string(static_cast<const char*>(buf), static_cast<std::size_t>(count))});
  position_ += count;
  plan_.bytesWritten += count;
}

// Counts held writes as well: with a file of 100 bytes and 20 bytes pending at 90, the answer is
// 110.
std::int64_t FaultyStream::GetSize() const {
  std::int64_t size = file_->GetSize();
  for (const PendingWrite& write : pending_) size = std::max(size, write.at + static_cast<std::int64_t>(write.bytes.size()));
  return size;
}

bool FaultyStream::Commit() {
  // With nothing held no flush is counted, so the n-th flush means the n-th one that had bytes to
  // deliver.
  if (pending_.empty()) return status_ == kStatusOk;
  // The buffer is emptied before the outcome is known, so writes that fail are dropped and not
  // tried again by a later flush.
  std::vector<PendingWrite> writes = std::move(pending_);
  pending_.clear();
  if (status_ != kStatusOk) return false;
  if (plan_.Strikes(StreamOperation::Flush)) {
    // A refused flush loses what the buffer held; a full disk only what
    // would have made the file longer, and refuses nothing else.
    const std::int64_t size = file_->GetSize();
    const bool grows = std::any_of(writes.begin(), writes.end(), [size](const PendingWrite& write) {
      return write.at + static_cast<std::int64_t>(write.bytes.size()) > size;
    });
    if (!plan_.faults.diskFull || grows) {
      if (plan_.faults.diskFull) WriteInside(writes, size);
      status_ = kStatusWriteError;
      return false;
    }
  }
  WriteInside(writes, INT64_MAX);
  TakeFileStatus();
  return status_ == kStatusOk;
}

void FaultyStream::WriteInside(const std::vector<PendingWrite>& writes, std::int64_t limit) {
  for (const PendingWrite& write : writes) {
    // A limit of 100 cuts 20 bytes at 90 down to 10, and a write that starts at 120 down to none;
    // the clamp keeps the length from going negative. INT64_MAX as the limit lets each write
    // through whole.
    const auto length =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(limit - write.at, 0, static_cast<std::int64_t>(write.bytes.size())));
    file_->Seek(write.at);
    file_->Write(write.bytes.data(), length);
  }
  file_->Flush();
}

void FaultyStream::Truncate() {
  if (status_ != kStatusOk || !Commit()) return;
  if (Fails(StreamOperation::Truncate, kStatusWriteError)) return;
  file_->Seek(position_);
  file_->Truncate();
  TakeFileStatus();
}

void FaultyStream::Reset() {
  file_->Reset();
  status_ = kStatusOk;
}

bool FaultyStream::Sync() {
  if (!Commit()) return false;
  if (Fails(StreamOperation::Sync, kStatusWriteError)) return false;
  const bool synced = file_->Sync();
  TakeFileStatus();
  return synced && status_ == kStatusOk;
}

// The result of Commit is not needed here, because a refused flush leaves its error in status_,
// which the answer takes in. A repeated call answers from the status without counting another
// close.
bool FaultyStream::Close() {
  if (closed_) return status_ == kStatusOk;
  Commit();
  // The kernel releases the file even when its close reports an error.
  const bool closed = file_->Close();
  closed_ = true;
  if (Fails(StreamOperation::Close, kStatusWriteError)) return false;
  TakeFileStatus();
  return closed && status_ == kStatusOk;
}

}  // namespace quorvex::testing
