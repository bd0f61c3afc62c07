#pragma once
// A stream over a real one that refuses what it is told to, the way a full
// or failing disk would: the status turns to a write error and stays until
// Reset. Reads always pass.

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "fido/data_stream.h"

namespace quorvex::testing {

// What a FaultyStream refuses.
struct StreamFaults {
  int failingWrite = 0;     // this write, counted from 1, and every later one; 0: none
  bool flushFails = false;  // every flush, and so every sync and close
  bool syncFails = false;
  bool closeFails = false;  // the close of a stream that was written to
};
// How test names and failures show the faults.
void PrintTo(const StreamFaults& faults, std::ostream* os);

// Faults for streams that count their writes together: a write counts for
// failingWrite wherever it went. The streams read the plan as they go.
struct FaultPlan {
  StreamFaults faults;
  int writes = 0;
};

class FaultyStream : public DataStream {
 public:
  // Counts only its own writes.
  FaultyStream(std::unique_ptr<DataStream> file, const StreamFaults& faults);
  // Counts its writes in the plan, which must outlive the stream.
  FaultyStream(std::unique_ptr<DataStream> file, FaultPlan& plan);
  FaultyStream(const FaultyStream&) = delete;
  FaultyStream& operator=(const FaultyStream&) = delete;

  std::int32_t Read(void* buf, std::int32_t count) override;
  void Write(const void* buf, std::int32_t count) override;
  void Seek(std::int32_t position) override;
  std::int32_t GetPos() override { return file_->GetPos(); }
  std::int32_t GetSize() override { return file_->GetSize(); }
  void Flush() override;
  void Truncate() override;
  void Reset() override;
  bool Sync() override;
  bool Close() override;

 private:
  const StreamFaults& faults() const { return plan_.faults; }
  void Refuse();
  // Keeps a failure of ours; otherwise takes the file's status.
  template <typename T>
  T Take(T result) {
    if (status_ == 0) status_ = file_->Status();
    return result;
  }

  std::unique_ptr<DataStream> file_;
  FaultPlan ownPlan_;
  FaultPlan& plan_;  // ownPlan_ or a shared one
  bool written_ = false;
};

}  // namespace quorvex::testing
