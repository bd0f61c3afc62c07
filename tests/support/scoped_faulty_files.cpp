/*
 * Swaps the global NewBufferedFile for a lambda that asks the saved factory for the file and wraps
 * what it gets. The destructor puts the saved factory back, so nested objects must go in the
 * reverse order of their making.
 */
#include "support/scoped_faulty_files.h"

#include <string_view>
#include <utility>

namespace quorvex::testing {

ScopedFaultyFiles::ScopedFaultyFiles(const StreamFaults& faults, std::string suffix)
    : ownPlan_(std::make_unique<FaultPlan>(FaultPlan{.faults = faults})), previous_(NewBufferedFile) {
  Install(*ownPlan_, std::move(suffix));
}

ScopedFaultyFiles::ScopedFaultyFiles(FaultPlan& plan, std::string suffix) : previous_(NewBufferedFile) {
  Install(plan, std::move(suffix));
}

void ScopedFaultyFiles::Install(FaultPlan& plan, std::string suffix) {
  NewBufferedFile = [previous = previous_, &plan, suffix = std::move(suffix)](
                        std::string_view name, int mode) -> std::unique_ptr<DataStream> {
    std::unique_ptr<DataStream> file = previous(name, mode);
    // A file that did not open stays null, so callers see the failure as before.
    if (!file || !name.ends_with(suffix)) return file;
    return std::make_unique<FaultyStream>(std::move(file), plan);
  };
}

ScopedFaultyFiles::~ScopedFaultyFiles() { NewBufferedFile = std::move(previous_); }

}  // namespace quorvex::testing
