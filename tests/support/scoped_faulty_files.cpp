#include "support/scoped_faulty_files.h"

#include <string_view>
#include <utility>

namespace quorvex::testing {

ScopedFaultyFiles::ScopedFaultyFiles(const StreamFaults& faults, std::string suffix)
    : ScopedFaultyFiles([faults](std::unique_ptr<DataStream> file) -> std::unique_ptr<DataStream> {
        return std::make_unique<FaultyStream>(std::move(file), faults);
      }, std::move(suffix)) {}

ScopedFaultyFiles::ScopedFaultyFiles(FaultPlan& plan, std::string suffix)
    : ScopedFaultyFiles([&plan](std::unique_ptr<DataStream> file) -> std::unique_ptr<DataStream> {
        return std::make_unique<FaultyStream>(std::move(file), plan);
      }, std::move(suffix)) {}

ScopedFaultyFiles::ScopedFaultyFiles(Wrap wrap, std::string suffix) : previous_(NewBufferedFile) {
  NewBufferedFile = [previous = previous_, wrap = std::move(wrap), suffix = std::move(suffix)](
                        std::string_view name, int mode) -> std::unique_ptr<DataStream> {
    std::unique_ptr<DataStream> file = previous(name, mode);
    if (!file || !name.ends_with(suffix)) return file;
    return wrap(std::move(file));
  };
}

ScopedFaultyFiles::~ScopedFaultyFiles() { NewBufferedFile = std::move(previous_); }

}  // namespace quorvex::testing
