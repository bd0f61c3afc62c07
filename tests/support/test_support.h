#pragma once
// Helpers shared by the tests: scratch directories, whole-file I/O, running
// the built executables, and the peers of the interoperability tests.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "layouts/byte_layout.h"

namespace quorvex::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string operator/(std::string_view name) const;

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);
bool FileExistsOnDisk(const std::string& path);
// Whether another program can put a file under the name of one held open,
// as a tosser packing an area puts its new copy: POSIX lets it, Windows
// keeps the name of a file held open.
bool SystemReplacesFilesHeldOpen();
#define QUORVEX_REQUIRE_REPLACEABLE_OPEN_FILES()                                         \
  if (!::quorvex::testing::SystemReplacesFilesHeldOpen()) {                             \
    GTEST_SKIP() << "this system never puts another file under the name of one held open"; \
  }
// Whether a file held open in a mode that shares nothing (the DOS
// profile's) is kept from every other open, as on Windows.
bool SystemHasShareModes();
// One directory; whether it was made.
bool MakeTestDirectory(const std::string& path);
// Sorted, without "." and "..", and without the lock file a Windows run
// holds in a *.MSG area while it has the area open.
std::vector<std::string> ListDirectory(const std::string& path);

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // standard output, raw bytes
  std::string errors;  // standard error
};
// Runs a program with arguments in a working directory, without a shell;
// with closeOutput, standard output is closed, as some schedulers leave it.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingDirectory, bool closeOutput = false);

// POSIX: runs body in a forked child of this test process, for what must not touch
// the test process itself (resource limits, signal dispositions, a run
// stopped dead); answers its exit code, or 128 + the signal that ended it.
// The child leaves with _exit, so nothing of the parent's is written out twice.
int RunInChild(const std::function<int()>& body);

// Path of a built executable of this build tree ("quorvex-os2", ...).
std::string BuiltProgram(std::string_view name);

// The peer program's full path, or empty when it is not installed. With
// CI=true in the environment a missing peer fails the calling test.
std::string PeerProgram(std::string_view name);
// Use at the start of a test: skips (or fails under CI) when the program is
// missing; package names the Debian package that has it.
#define QUORVEX_REQUIRE_TOOL(var, name, package)                                          \
  const std::string var = ::quorvex::testing::PeerProgram(name);                         \
  if (var.empty()) {                                                                      \
    if (::quorvex::testing::PeersRequired()) FAIL() << name << " is not installed";      \
    GTEST_SKIP() << name << " is not installed (apt-get install " << package << ")";     \
  }
#define QUORVEX_REQUIRE_PEER(var, name) QUORVEX_REQUIRE_TOOL(var, name, "crashmail")
bool PeersRequired();

}  // namespace quorvex::testing
