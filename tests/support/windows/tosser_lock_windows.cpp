// The tosser of the lock tests on Windows: a second process
// (tosser_program.cpp), spoken to through its standard input and output.

#include <windows.h>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "support/tosser_lock.h"
#include "support/windows/command_line.h"
#include "support/windows/pipe_word.h"

namespace quorvex::testing {

struct Tosser::Process {
  PROCESS_INFORMATION child{};
  HANDLE report = nullptr;   // child -> parent: 'y'/'n' on locking, 'u'/'c' on letting go
  HANDLE release = nullptr;  // parent -> child: let go now
};

// Returns only after the child has said whether it got the lock, so Held() is settled from the
// start. After a failure here held_ stays false.
Tosser::Tosser(const std::string& path, std::chrono::milliseconds releaseAfter)
    : process_(std::make_unique<Process>()) {
  // Both pipes are made inheritable because the child needs one end of each.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE childInput = nullptr;
  HANDLE childOutput = nullptr;
  if (!::CreatePipe(&process_->report, &childOutput, &inherit, 0) ||
      !::CreatePipe(&childInput, &process_->release, &inherit, 0)) {
    ADD_FAILURE() << "CreatePipe";
    return;
  }
  // This process's ends stay its own.
  ::SetHandleInformation(process_->report, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(process_->release, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  const std::string program = BuiltProgram("quorvex-test-tosser");
  std::string commandLine = CommandLine(program, {path, std::to_string(releaseAfter.count())});
  const bool started = ::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process_->child);
  ::CloseHandle(childInput);
  ::CloseHandle(childOutput);
  if (!started) {
    ADD_FAILURE() << "cannot start " << program;
    return;
  }
  // The wait has no limit but ends if the child dies: the child's ends are closed in this process,
  // so the pipe then breaks and taken stays 'n'.
  char taken = 'n';
  ReadPipeWord(process_->report, -1, taken);
  held_ = taken == 'y';
}

Tosser::~Tosser() {
  // Must come before the pipes are closed, since it speaks through both.
  LetGo();
  for (const HANDLE handle : {process_->report, process_->release}) {
    if (handle) ::CloseHandle(handle);
  }
}

// The report comes once, so it is kept in released_ and later calls answer from there. A timeout
// leaves it 0. A pipe that breaks without a word counts as 'c', so a child that died is not taken
// for an unchanged file.
bool Tosser::TakeReport(int timeoutMs) {
  if (released_ == 0 && process_->report) {
    if (ReadPipeWord(process_->report, timeoutMs, released_) == PipeWord::kClosed) released_ = 'c';
  }
  return released_ != 0;
}

void Tosser::LetGo() {
  // Nothing to do when the child never started or was ended by an earlier call.
  if (!process_->child.hProcess) return;
  // A child whose time was up may be gone already; the failed write is ignored.
  WritePipeWord(process_->release, 'x');
  // Keeps the report, so SawFileUnchanged can still answer after the child has ended.
  TakeReport(-1);
  ::WaitForSingleObject(process_->child.hProcess, INFINITE);
  ::CloseHandle(process_->child.hThread);
  ::CloseHandle(process_->child.hProcess);
  process_->child = {};
}

}  // namespace quorvex::testing
