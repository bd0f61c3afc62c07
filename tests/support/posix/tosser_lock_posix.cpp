// The tosser of the lock tests on POSIX: a forked child, spoken to through
// two pipes.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/tosser_lock.h"

namespace quorvex::testing {

namespace {

bool LockFirstByte(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  return ::fcntl(fd, F_SETLK, &lock) == 0;
}

// Waits for the parent's word, or until the time to let go, whichever comes first.
void Hold(int releaseFd, std::chrono::milliseconds releaseAfter) {
  pollfd word{releaseFd, POLLIN, 0};
  ::poll(&word, 1, releaseAfter.count() > 0 ? static_cast<int>(releaseAfter.count()) : -1);
}

// Through the locking descriptor: closing any other descriptor of the file
// would drop a record lock.
std::string Contents(int fd) {
  std::string bytes;
  char block[4096];
  for (ssize_t got; (got = ::pread(fd, block, sizeof block, static_cast<off_t>(bytes.size()))) > 0;) {
    bytes.append(block, static_cast<std::size_t>(got));
  }
  return bytes;
}

[[noreturn]] void RunChild(const std::string& path, std::chrono::milliseconds releaseAfter, int reportFd,
                           int releaseFd) {
  const int fd = ::open(path.c_str(), O_RDWR);
  const bool held = fd >= 0 && LockFirstByte(fd);
  const std::string before = Contents(fd);
  (void)!::write(reportFd, held ? "y" : "n", 1);
  if (held) Hold(releaseFd, releaseAfter);
  // Told before the lock goes, so whoever takes it next finds the word there.
  (void)!::write(reportFd, Contents(fd) == before ? "u" : "c", 1);
  if (fd >= 0) ::close(fd);
  ::_exit(0);
}

}  // namespace

struct Tosser::Process {
  pid_t pid = -1;
  int report[2] = {-1, -1};   // child -> parent: 'y'/'n' on locking, 'u'/'c' on letting go
  int release[2] = {-1, -1};  // parent -> child: let go now
};

Tosser::Tosser(const std::string& path, std::chrono::milliseconds releaseAfter)
    : process_(std::make_unique<Process>()) {
  if (::pipe(process_->report) != 0 || ::pipe(process_->release) != 0) ADD_FAILURE() << "pipe";
  process_->pid = ::fork();
  if (process_->pid == 0) RunChild(path, releaseAfter, process_->report[1], process_->release[0]);
  char taken = 'n';
  (void)!::read(process_->report[0], &taken, 1);
  held_ = taken == 'y';
}

Tosser::~Tosser() { LetGo(); }

bool Tosser::TakeReport(int timeoutMs) {
  if (released_ == 0) {
    pollfd report{process_->report[0], POLLIN, 0};
    if (::poll(&report, 1, timeoutMs) == 1 && ::read(process_->report[0], &released_, 1) != 1) released_ = 'c';
  }
  return released_ != 0;
}

void Tosser::LetGo() {
  if (process_->pid <= 0) return;
  (void)!::write(process_->release[1], "x", 1);
  TakeReport(-1);
  ::waitpid(process_->pid, nullptr, 0);
  process_->pid = -1;
  for (int fd : {process_->report[0], process_->report[1], process_->release[0], process_->release[1]}) ::close(fd);
}

}  // namespace quorvex::testing
