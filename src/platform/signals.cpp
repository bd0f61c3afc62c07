#include "platform/signals.h"

#include <signal.h>

namespace quorvex::platform {

namespace {

int depth = 0;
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

void InstallSignalPolicy() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  // A write past the file-size limit then fails with EFBIG, as any refused write.
  sigaction(SIGXFSZ, &ignore, nullptr);
}

CriticalSection::CriticalSection() {
  if (depth++ > 0) return;
  const sigset_t held = TerminationSignals();
  sigprocmask(SIG_BLOCK, &held, &maskBefore);
}

CriticalSection::~CriticalSection() {
  if (--depth > 0) return;
  // Signals that arrived meanwhile are delivered here.
  sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
}

}  // namespace quorvex::platform
