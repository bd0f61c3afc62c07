#pragma once
// A stream over a real file that fails what it is told to, the way a full or
// failing disk would: the n-th read, write, flush, truncate, fsync or close
// fails, once or from then on. Once its status is not 0 the stream ignores
// reads and writes until Reset, as a file stream does.
//
// Writes are held back until the next flush (an explicit one, or the one in
// front of a read, a truncate, an fsync or a close), as a buffered file
// holds them: a refused flush loses them, so a write that "succeeded" into
// the buffer never reaches the file.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "fido/data_stream.h"

namespace quorvex::testing {

enum class StreamOperation { Read, Write, Flush, Truncate, Sync, Close };

struct StreamFaults {
  StreamOperation operation = StreamOperation::Write;
  int nth = 0;              // the call that fails, counted from 1; 0: none
  bool fromThenOn = true;   // every later call of the operation fails too
  bool shortRead = false;   // a failing read delivers half of what it was asked
  // A failing flush meets a full disk: a flush that would make the file
  // longer writes what lies inside its size and fails; any other succeeds.
  bool diskFull = false;
};
// How test names and failures show the faults.
void PrintTo(const StreamFaults& faults, std::ostream* os);

// The faults and the calls counted so far, shared by every stream made with
// it: the n-th write is the n-th wherever it went. The streams read the plan
// as they go, so a test may change it between files.
struct FaultPlan {
  StreamFaults faults;
  // Runs at every call, with the number of that call of its operation.
  std::function<void(StreamOperation, int)> onCall = nullptr;

  // The calls so far, per StreamOperation.
  std::array<int, 6> calls = {};
  // The bytes the reads delivered, and the writes took, so far.
  std::int64_t bytesRead = 0;
  std::int64_t bytesWritten = 0;

  int Calls(StreamOperation operation) const { return calls[static_cast<std::size_t>(operation)]; }
  // Counts a call and answers whether it fails.
  bool Strikes(StreamOperation operation);
};

class FaultyStream : public DataStream {
 public:
  // Counts its calls in the plan, which must outlive the stream.
  FaultyStream(std::unique_ptr<DataStream> file, FaultPlan& plan);
  ~FaultyStream() override;
  FaultyStream(const FaultyStream&) = delete;
  FaultyStream& operator=(const FaultyStream&) = delete;

  std::int32_t Read(void* buf, std::int32_t count) override;
  void Write(const void* buf, std::int32_t count) override;
  void Seek(std::int64_t position) override { position_ = position; }
  std::int64_t GetPos() const override { return position_; }
  std::int64_t GetSize() const override;
  void Flush() override { Commit(); }
  void Truncate() override;
  void Reset() override;
  bool Sync() override;
  bool Close() override;
  std::uint32_t SystemErrorCode() const override { return file_->SystemErrorCode(); }
  bool StillAtItsName() const override { return file_->StillAtItsName(); }

 private:
  struct PendingWrite {
    std::int64_t at;
    std::string bytes;
  };
  // Hands the held writes to the file; false when the flush was refused.
  bool Commit();
  // Writes what of the held writes lies below limit.
  void WriteInside(const std::vector<PendingWrite>& writes, std::int64_t limit);
  bool Fails(StreamOperation operation, std::int32_t status);
  void TakeFileStatus();

  std::unique_ptr<DataStream> file_;
  FaultPlan& plan_;
  std::int64_t position_ = 0;
  std::vector<PendingWrite> pending_;
  bool closed_ = false;
};

}  // namespace quorvex::testing
