// Whether a POSIX file system keeps holes: a byte written 3 GiB into a new
// file takes less than a megabyte of disk.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/sparse_area.h"

namespace quorvex::testing {

bool HoldsSparseFiles(const std::string& dir) {
  constexpr std::uint64_t kProbeHole = 3ull << 30;
  const std::string probe = dir + "/sparse-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  const bool holds = ::pwrite(fd, "x", 1, static_cast<off_t>(kProbeHole)) == 1 && ::fstat(fd, &st) == 0 &&
                     st.st_blocks * 512 < (1 << 20);
  ::close(fd);
  ::unlink(probe.c_str());
  return holds;
}

}  // namespace quorvex::testing
