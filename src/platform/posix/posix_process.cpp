// The process of the POSIX environment: its standard descriptors, its
// signals and its heap figure.
//
// SIGPIPE is ignored, so a closed standard output never kills a run, and so
// is SIGXFSZ, so a file-size limit fails a write (EFBIG) instead of ending
// the run. SIGINT, SIGTERM and SIGHUP are blocked while termination is held
// off, and delivered when it is released.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/heap_counter.h"
#include "platform/posix/posix_environment.h"

namespace quorvex::platform {

namespace {

sigset_t maskBefore;

sigset_t TerminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

void PosixEnvironment::OpenClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open takes the lowest free descriptor: the one that is closed.
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
}

void PosixEnvironment::InstallSignalPolicy() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void PosixEnvironment::HoldTermination() {
  const sigset_t held = TerminationSignals();
  sigprocmask(SIG_BLOCK, &held, &maskBefore);
}

// Signals that arrived meanwhile are delivered here.
void PosixEnvironment::ReleaseTermination() { sigprocmask(SIG_SETMASK, &maskBefore, nullptr); }

std::int64_t PosixEnvironment::HeapBytesInUse() { return platform::HeapBytesInUse(); }

}  // namespace quorvex::platform
