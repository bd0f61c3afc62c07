// Share modes of Windows, by the profile's access codes: a file the DOS
// profile holds open cannot be opened again, by this process or another;
// the /os2 and /w32 profiles share every file they hold.

#include <gtest/gtest.h>

#include <string>

#include "fido/buffered_file.h"
#include "platform/system_error.h"
#include "support/test_support.h"
#include "support/tosser_lock.h"

namespace quorvex {
namespace {

using testing::TempDir;
using testing::WriteFile;

TEST(ShareModesTest, ADosProfileFileHeldOpenRefusesEverySecondOpen) {
  const TempDir dir;
  const std::string path = dir / "area.sqd";
  WriteFile(path, "held");
  const BufferedFile held(path, kModeReadWrite, Profile::dpmi);
  ASSERT_EQ(held.Status(), kStatusOk);
  for (const Profile* profile : {&Profile::os2, &Profile::w32, &Profile::dpmi}) {
    for (const int mode : {kModeReadOnly, kModeReadWrite, kModeWriteOnly}) {
      const BufferedFile second(path, mode, *profile);
      EXPECT_EQ(second.Status(), kStatusOpenError) << profile->tag << " mode " << mode;
      EXPECT_EQ(second.SystemErrorCode(), platform::kErrorSharingViolation) << profile->tag << " mode " << mode;
    }
  }
  const testing::Tosser tosser(path);
  EXPECT_FALSE(tosser.Held());  // the other process cannot even open it
}

TEST(ShareModesTest, TheOs2AndWin32ProfilesShareWhatTheyHold) {
  const TempDir dir;
  const std::string path = dir / "area.sqd";
  WriteFile(path, "held");
  for (const Profile* holder : {&Profile::os2, &Profile::w32}) {
    const BufferedFile held(path, kModeReadWrite, *holder);
    ASSERT_EQ(held.Status(), kStatusOk) << holder->tag;
    for (const Profile* profile : {&Profile::os2, &Profile::w32}) {
      const BufferedFile second(path, kModeReadWrite, *profile);
      EXPECT_EQ(second.Status(), kStatusOk) << holder->tag << " then " << profile->tag;
    }
    EXPECT_EQ(testing::ReadFile(path), "held") << holder->tag;
    testing::Tosser tosser(path);
    EXPECT_TRUE(tosser.Held()) << holder->tag;
    tosser.LetGo();
    EXPECT_TRUE(tosser.SawFileUnchanged()) << holder->tag;
  }
}

}  // namespace
}  // namespace quorvex
