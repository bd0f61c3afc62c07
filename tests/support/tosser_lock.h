#pragma once
// A tosser for lock tests: a child process that takes the record write lock
// on byte 0 of a base file (F_SETLK, as the husky library and crashmail do)
// and holds it until it is told to let go or, with releaseAfter, by itself.
// When it lets go it tells whether the file was the same as when it took the
// lock, so a test can show that nothing was written while it held the area.

#include <sys/types.h>

#include <chrono>
#include <string>

namespace quorvex::testing {

class Tosser {
 public:
  explicit Tosser(const std::string& path, std::chrono::milliseconds releaseAfter = std::chrono::milliseconds(0));
  ~Tosser() { LetGo(); }
  Tosser(const Tosser&) = delete;
  Tosser& operator=(const Tosser&) = delete;

  // Whether the child got the lock: false while another holds it.
  bool Held() const { return held_; }
  // Whether the child has let go already (it says so just before); does not wait.
  bool HasLetGo();
  // Waits until the child lets go; whether the file was unchanged until then.
  bool SawFileUnchanged();
  // Ends the child, and its lock with it.
  void LetGo();

 private:
  bool TakeReport(int timeoutMs);

  pid_t pid_ = -1;
  int report_[2] = {-1, -1};   // child -> parent: 'y'/'n' on locking, 'u'/'c' on letting go
  int release_[2] = {-1, -1};  // parent -> child: let go now
  bool held_ = false;
  char released_ = 0;
};

}  // namespace quorvex::testing
