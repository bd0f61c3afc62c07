/*
 * Works on the real file system through std::filesystem and streams, mostly with error codes
 * instead of exceptions, so a failed helper shows as false or as empty contents. Only the
 * constructor of TempDir throws, since a test cannot go on without its directory.
 */
#include "support/test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace quorvex::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) throw std::runtime_error("no temporary directory");
  std::random_device seed;
  std::mt19937_64 random(seed());
  // A name that is taken or cannot be made costs one attempt; after 100 the constructor gives up
  // rather than loop for ever.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("quorvex-test-" + std::to_string(random() % 1000000000));
    // Fails on a name that is taken, so two tests never share a directory.
    if (fs::create_directory(candidate, ec)) {
      path_ = candidate.generic_string();
      return;
    }
  }
  throw std::runtime_error("no fresh temporary directory");
}

TempDir::~TempDir() {
  // Errors go into ec and are dropped, because a destructor must not throw.
  std::error_code ec;
  // Read-only directories made by a test must not keep their contents.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // The iterator enters a directory only on the next increment, so the rights given here come in
    // time for it.
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // The walk visits what is inside path_, not path_ itself.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string TempDir::operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream data;
  // A file that cannot be opened gives an empty string, the same as an empty file.
  data << in.rdbuf();
  return data.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExistsOnDisk(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool MakeTestDirectory(const std::string& path) {
  std::error_code ec;
  // False as well when the directory is there already.
  return fs::create_directory(path, ec);
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::directory_iterator(path, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name != "quorvex.lck") names.push_back(std::move(name));
  }
  // Directory iteration has no fixed order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::string BuiltProgram(std::string_view name) {
  return std::string(QUORVEX_BINARY_DIR) + "/" + std::string(name) + QUORVEX_EXECUTABLE_SUFFIX;
}

bool PeersRequired() {
  const char* ci = std::getenv("CI");
  // Only the exact word counts: CI=1 or CI=TRUE does not.
  return ci && std::string_view(ci) == "true";
}

}  // namespace quorvex::testing
