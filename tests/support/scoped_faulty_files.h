#pragma once
// Fault injection through NewBufferedFile: while the object lives, every file
// whose name ends in the suffix (an empty one: every file) comes as a
// FaultyStream over what the factory before it made; that factory is put back
// when the object goes.

#include <functional>
#include <memory>
#include <string>

#include "fido/data_stream.h"
#include "fido/stream_factories.h"
#include "support/faulty_stream.h"

namespace quorvex::testing {

class ScopedFaultyFiles {
 public:
  // Each file counts its own writes.
  explicit ScopedFaultyFiles(const StreamFaults& faults, std::string suffix = "");
  // The files count their writes together in the plan, which must outlive
  // this object and may change between files.
  explicit ScopedFaultyFiles(FaultPlan& plan, std::string suffix = "");
  ~ScopedFaultyFiles();
  ScopedFaultyFiles(const ScopedFaultyFiles&) = delete;
  ScopedFaultyFiles& operator=(const ScopedFaultyFiles&) = delete;

 private:
  using Wrap = std::function<std::unique_ptr<DataStream>(std::unique_ptr<DataStream> file)>;
  ScopedFaultyFiles(Wrap wrap, std::string suffix);

  BufferedFileFactory previous_;
};

}  // namespace quorvex::testing
