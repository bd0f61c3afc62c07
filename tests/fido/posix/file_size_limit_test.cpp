// The buffered file under a file-size limit (RLIMIT_FSIZE).

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "fido/buffered_file.h"
#include "platform/environment.h"
#include "support/test_support.h"

namespace quorvex {
namespace {

// A file-size limit refuses the write that passes it, as a full disk does,
// and never ends the run with SIGXFSZ.
TEST(FileSizeLimitTest, AFileSizeLimitFailsTheWriteThatPassesIt) {
  const testing::TempDir dir;
  const std::string path = dir / "limited";
  const int status = testing::RunInChild([&] {
    platform::SystemEnvironment().InstallSignalPolicy();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1000;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    BufferedFile file(path, kModeCreate, Profile::os2);
    const std::string bytes(3000, 'x');
    file.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    if (file.Status() != kStatusWriteError) return 1;
    return file.SystemErrorCode() == platform::kErrorFileTooLarge ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: written, 2: another error, 10: no limit; above 128: the signal that ended it";
}

}  // namespace
}  // namespace quorvex
