// quorvex-time-run [--dir DIR] [--stdout FILE] -- COMMAND [ARGUMENT...]
//
// Runs the command once in DIR with its standard output going to FILE
// (default /dev/null) and prints one line: the wall time in seconds from
// the fork to the exit (FILE is opened and emptied before), the peak
// resident memory of the command in KiB, and its exit code (128 + the
// signal when a signal ended it). run-bench.sh times every run with it.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitCannotRun = 127;

int Usage() {
  std::fputs("usage: quorvex-time-run [--dir DIR] [--stdout FILE] -- COMMAND [ARGUMENT...]\n", stderr);
  return kExitUsage;
}

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

[[noreturn]] void RunChild(const std::string& dir, int out, std::vector<char*>& command) {
  if (::dup2(out, STDOUT_FILENO) < 0 || (!dir.empty() && ::chdir(dir.c_str()) != 0)) {
    std::perror("quorvex-time-run");
    _exit(kExitCannotRun);
  }
  ::execvp(command[0], command.data());
  std::perror(command[0]);
  _exit(kExitCannotRun);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  std::string output = "/dev/null";
  int at = 1;
  for (; at < argc; ++at) {
    const std::string_view option = argv[at];
    if (option == "--") break;
    if (at + 1 >= argc) return Usage();
    if (option == "--dir") {
      dir = argv[++at];
    } else if (option == "--stdout") {
      output = argv[++at];
    } else {
      return Usage();
    }
  }
  if (at + 1 >= argc) return Usage();
  std::vector<char*> command(argv + at + 1, argv + argc);
  command.push_back(nullptr);

  // Emptying a file that holds the output of an earlier run is no part of this one.
  const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    std::perror(output.c_str());
    return kExitCannotRun;
  }
  const double started = Now();
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("fork");
    return kExitCannotRun;
  }
  if (child == 0) RunChild(dir, out, command);
  ::close(out);
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return kExitCannotRun;
  }
  const double elapsed = Now() - started;
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%.6f %ld %d\n", elapsed, usage.ru_maxrss, exitCode);
  return 0;
}
