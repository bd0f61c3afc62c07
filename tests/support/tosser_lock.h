#pragma once
// A tosser for lock tests: a child process that takes the record write lock
// on byte 0 of a base file (F_SETLK, as the husky library and crashmail do)
// and holds it until it is told to let go or, with releaseAfter, by itself.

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
  // Ends the child, and its lock with it.
  void LetGo();

 private:
  pid_t pid_ = -1;
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  bool held_ = false;
};

}  // namespace quorvex::testing
