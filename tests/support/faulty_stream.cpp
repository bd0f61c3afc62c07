#include "support/faulty_stream.h"

#include <ostream>
#include <string>
#include <utility>

#include "platform/file_stream.h"

namespace quorvex::testing {

void PrintTo(const StreamFaults& faults, std::ostream* os) {
  std::string shown;
  if (faults.failingWrite != 0) shown += ", writes from " + std::to_string(faults.failingWrite);
  if (faults.flushFails) shown += ", flush";
  if (faults.syncFails) shown += ", sync";
  if (faults.closeFails) shown += ", close";
  *os << (shown.empty() ? "no faults" : "refused: " + shown.substr(2));
}

FaultyStream::FaultyStream(std::unique_ptr<DataStream> file, const StreamFaults& faults)
    : file_(std::move(file)), ownPlan_{faults}, plan_(ownPlan_) {
  status_ = file_->Status();
}

FaultyStream::FaultyStream(std::unique_ptr<DataStream> file, FaultPlan& plan) : file_(std::move(file)), plan_(plan) {
  status_ = file_->Status();
}

std::int32_t FaultyStream::Read(void* buf, std::int32_t count) { return Take(file_->Read(buf, count)); }

void FaultyStream::Write(const void* buf, std::int32_t count) {
  written_ = true;
  ++plan_.writes;
  if (faults().failingWrite != 0 && plan_.writes >= faults().failingWrite) Refuse();
  if (status_ == platform::kStatusOk) file_->Write(buf, count);
  Take(0);
}

void FaultyStream::Seek(std::int32_t position) {
  file_->Seek(position);
  Take(0);
}

void FaultyStream::Flush() {
  if (faults().flushFails) {
    Refuse();
    return;
  }
  file_->Flush();
  Take(0);
}

void FaultyStream::Truncate() {
  file_->Truncate();
  Take(0);
}

void FaultyStream::Reset() {
  file_->Reset();
  status_ = platform::kStatusOk;
}

bool FaultyStream::Sync() {
  if (faults().flushFails || faults().syncFails) {
    Refuse();
    return false;
  }
  return Take(file_->Sync()) && status_ == platform::kStatusOk;
}

bool FaultyStream::Close() {
  // The file is closed in any case, as the kernel releases it even when the
  // close reports an error.
  const bool closed = file_->Close();
  if (faults().flushFails || (faults().closeFails && written_)) Refuse();
  return Take(closed) && status_ == platform::kStatusOk;
}

void FaultyStream::Refuse() { status_ = platform::kStatusWriteError; }

}  // namespace quorvex::testing
