/*
 * Writes benchmark areas on demand and answers their directories. Both area functions turn their
 * parameters into a name and go through one cache, which runs the writer only for a name it has
 * not met. The first request also creates the temporary root, whose destructor removes it at
 * normal process exit.
 */
#include "scratch_areas.h"

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <system_error>

#include "generator/report_messages.h"

namespace quorvex::bench {

namespace {

namespace fs = std::filesystem;

class ScratchRoot {
 public:
  ScratchRoot() {
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (error) return;
    std::random_device entropy;
    // A name already taken makes create_directory answer false, so another number is tried; after
    // 16 failures the path stays empty and no area is written.
    for (int attempt = 0; attempt < 16 && path_.empty(); ++attempt) {
      const fs::path candidate = temp / ("quorvex-bench-" + std::to_string(entropy()));
      if (fs::create_directory(candidate, error)) path_ = candidate;
    }
  }
  ~ScratchRoot() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& Root() {
  static const ScratchRoot root;
  return root.path();
}

// Layouts with equal names share one directory: count 1000 with a report every 10 starts
// "area-1000-10-".
std::string LayoutName(const AreaLayout& layout) {
  return "area-" + std::to_string(layout.count) + "-" + std::to_string(layout.reportEvery) + "-" +
         std::to_string(layout.areasPerFastEchoReport) + (layout.upperCaseNames ? "-upper" : "-lower");
}

// Writes the area under the root once; later calls answer the same directory.
const std::string& CachedArea(const std::string& name, const std::function<bool(const fs::path&)>& write) {
  static std::map<std::string, std::string> written;
  const auto found = written.find(name);
  if (found != written.end()) return found->second;
  // The entry exists before the write, so a failure stays cached as an empty string and is not
  // retried. Map references stay valid as names are added.
  std::string& directory = written[name];
  if (Root().empty()) return directory;
  const fs::path path = Root() / name;
  if (write(path)) directory = path.string() + "/";
  return directory;
}

}  // namespace

AreaLayout WalkAreaLayout(std::int32_t count, bool upperCaseNames) {
  AreaLayout layout;
  layout.count = count;
  layout.reportEvery = 10;
  layout.upperCaseNames = upperCaseNames;
  return layout;
}

const std::string& GeneratedArea(const AreaLayout& layout) {
  return CachedArea(LayoutName(layout), [&](const fs::path& path) { return WriteMsgArea(path, layout); });
}

const std::string& LargeReportArea(std::int32_t areas) {
  return CachedArea("report-" + std::to_string(areas), [&](const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return !error && WriteMsgFile(path / "1.msg", FastEchoReport(1, areas));
  });
}

}  // namespace quorvex::bench
