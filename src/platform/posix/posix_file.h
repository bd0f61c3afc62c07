#pragma once
// An open file of a POSIX system: a descriptor, read and written with
// pread and pwrite. Its tossers' lock is an open-file-description lock on
// byte 0 (F_OFD_SETLK): it conflicts with the record locks the husky
// library and crashmail take, and closing some other descriptor of the same
// file never drops it.

#include <string>

#include "platform/file.h"

namespace quorvex::platform {

class PosixFile final : public File {
 public:
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFile() override;
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  SystemError ReadAt(std::int64_t offset, void* out, std::size_t count, std::size_t& got) override;
  SystemError WriteAt(std::int64_t offset, const void* in, std::size_t count) override;
  SystemError Size(std::int64_t& size) override;
  SystemError Truncate(std::int64_t size) override;
  SystemError Sync() override;
  SystemError Close() override;
  SystemError Identity(FileIdentity& identity) override;
  SystemError TryLockFirstByte() override;
  const std::string& Path() const override { return path_; }

 private:
  int fd_;
  std::string path_;
};

}  // namespace quorvex::platform
