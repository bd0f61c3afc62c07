#pragma once
// A tosser in another process: a child that takes the record write lock on
// byte 0 of a base file (fcntl F_SETLK), as the husky library and crashmail
// do, and keeps it until it is told to let go or its time is up. When it
// lets go it tells whether the file was the same as when it took the lock,
// so a test can show that nothing was written while it held the area.

#include <sys/types.h>

#include <chrono>
#include <string>

namespace quorvex::testing {

class LockHolder {
 public:
  // With holdFor 0 the lock is kept until LetGo.
  explicit LockHolder(const std::string& path, std::chrono::milliseconds holdFor = std::chrono::milliseconds(0));
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool Held() const { return held_; }
  // Whether the child has let go already (it says so just before); does not wait.
  bool HasLetGo();
  // Waits until the child lets go; whether the file was unchanged until then.
  bool SawFileUnchanged();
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
