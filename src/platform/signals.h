#pragma once
// SIGPIPE is ignored, so a closed standard output never kills a run, and so
// is SIGXFSZ, so a file-size limit fails a write instead of ending the run.
// SIGINT, SIGTERM and SIGHUP are held off while a message or a packet is
// written and honoured afterwards.

namespace quorvex::platform {

void InstallSignalPolicy();

// Holds off termination signals for its lifetime; nests.
class CriticalSection {
 public:
  CriticalSection();
  ~CriticalSection();
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;
};

}  // namespace quorvex::platform
