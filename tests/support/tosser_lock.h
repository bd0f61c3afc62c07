#pragma once
// A tosser for lock tests: a second process that takes the lock a tosser
// takes on byte 0 of a base file (the record write lock F_SETLK on POSIX, as
// the husky library and crashmail do; LockFile on Windows, as the husky
// library does there) and holds it until it is told to let go or, with
// releaseAfter, by itself.
// When it lets go it tells whether the file was the same as when it took the
// lock, so a test can show that nothing was written while it held the area.

#include <chrono>
#include <memory>
#include <string>

namespace quorvex::testing {

class Tosser {
 public:
  explicit Tosser(const std::string& path, std::chrono::milliseconds releaseAfter = std::chrono::milliseconds(0));
  ~Tosser();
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
  // The second process and its two channels (posix/, windows/).
  struct Process;

  bool TakeReport(int timeoutMs);

  std::unique_ptr<Process> process_;
  bool held_ = false;
  char released_ = 0;  // the word it said on letting go: 'u' unchanged, 'c' changed
};

}  // namespace quorvex::testing
