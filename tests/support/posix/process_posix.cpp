// The processes of the tests on a POSIX system: fork and exec, with the
// output taken through temporary files.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/test_support.h"

namespace quorvex::testing {

namespace {

// Reads from the current offset until the end of the file or an error, so the caller has to rewind
// first.
std::string DrainFd(int fd) {
  std::string data;
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) data.append(buf, static_cast<std::size_t>(n));
  return data;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingDirectory, bool closeOutput) {
  // Output goes through temporary files, so a large output never blocks.
  char outName[] = "/tmp/quorvex-out-XXXXXX";
  char errName[] = "/tmp/quorvex-err-XXXXXX";
  int outFd = mkstemp(outName);
  int errFd = mkstemp(errName);
  // Unlinked while still open, the files live on until their descriptors are closed, and nothing
  // is left in /tmp however the test ends.
  unlink(outName);
  unlink(errName);
  ProcessResult result;
  pid_t pid = fork();
  if (pid == 0) {
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, 0);
    dup2(outFd, 1);
    dup2(errFd, 2);
    // Closed after the redirection, so the program starts with no standard output at all and its
    // writes there fail.
    if (closeOutput) close(1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached when execv could not start the program. _exit ends the child without running the
    // exit handlers or flushing the stdio buffers it copied from the test.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by signal is folded into the exit code as a shell does it: signal 9 gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The child wrote through duplicates that share this offset, so it now stands at the end of the
  // output.
  lseek(outFd, 0, SEEK_SET);
  lseek(errFd, 0, SEEK_SET);
  result.output = DrainFd(outFd);
  result.errors = DrainFd(errFd);
  close(outFd);
  close(errFd);
  return result;
}

int RunInChild(const std::function<int()>& body) {
  // Buffered output would otherwise be copied into the child and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  // The parent sees just the low 8 bits of what body returns, so 256 would arrive as 0.
  if (pid == 0) _exit(body());
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Searches PATH in order, or three usual directories when it is unset or empty, and answers an
// empty string if nothing executable is found.
std::string PeerProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    // An empty entry, as between the colons of "/bin::/usr/bin", stands for the current directory.
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + std::string(name);
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace quorvex::testing
