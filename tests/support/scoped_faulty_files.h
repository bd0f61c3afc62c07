#pragma once
// Fault injection through NewBufferedFile: while the object lives, every file
// whose name ends in the suffix (an empty one: every file) comes as a
// FaultyStream over what the factory before it made; that factory is put back
// when the object goes.

#include <memory>
#include <string>

#include "fido/stream_factories.h"
#include "support/faulty_stream.h"

namespace quorvex::testing {

class ScopedFaultyFiles {
 public:
  // The files count their calls together in a plan of their own.
  explicit ScopedFaultyFiles(const StreamFaults& faults, std::string suffix = "");
  // The files count their calls in the plan, which must outlive this object.
  explicit ScopedFaultyFiles(FaultPlan& plan, std::string suffix = "");
  ~ScopedFaultyFiles();
  ScopedFaultyFiles(const ScopedFaultyFiles&) = delete;
  ScopedFaultyFiles& operator=(const ScopedFaultyFiles&) = delete;

 private:
  void Install(FaultPlan& plan, std::string suffix);

  std::unique_ptr<FaultPlan> ownPlan_;
  BufferedFileFactory previous_;
};

}  // namespace quorvex::testing
