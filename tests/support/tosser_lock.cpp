#include "support/tosser_lock.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quorvex::testing {

Tosser::Tosser(const std::string& path, std::chrono::milliseconds releaseAfter) {
  if (::pipe(ready_) != 0 || ::pipe(release_) != 0) ADD_FAILURE() << "pipe";
  pid_ = ::fork();
  if (pid_ == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    const char held = ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
    (void)!::write(ready_[1], &held, 1);
    if (releaseAfter > std::chrono::milliseconds(0)) {
      ::usleep(static_cast<useconds_t>(std::chrono::microseconds(releaseAfter).count()));
    } else {
      char go;
      (void)!::read(release_[0], &go, 1);
    }
    ::_exit(0);
  }
  char held = 'n';
  (void)!::read(ready_[0], &held, 1);
  held_ = held == 'y';
}

void Tosser::LetGo() {
  if (pid_ <= 0) return;
  (void)!::write(release_[1], "x", 1);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
  for (int fd : {ready_[0], ready_[1], release_[0], release_[1]}) ::close(fd);
}

}  // namespace quorvex::testing
