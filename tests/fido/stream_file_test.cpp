/*
 * Drives files, memory streams and directory searches through the factory functions that the
 * program calls instead of constructors. Installing a profile decides how later buffered files are
 * opened, and that choice is shared by the whole process. The tests therefore check both the
 * objects the factories return and the state they leave behind.
 */
#include <sys/stat.h>

#include "fido/buffered_file.h"
#include "fido/stream_factories.h"
#include "platform/heap_counter.h"
#include "platform/paths.h"
#include "support/test_support.h"

namespace quorvex {
namespace {

using testing::TempDir;
using testing::WriteFile;

class StreamFileTest : public ::testing::Test {
 protected:
  // Puts back the os2 factories, since a test may have installed another profile, and drops cached
  // listings while dir still exists.
  void TearDown() override {
    InstallStandardStreamFactories(Profile::os2);
    platform::ForgetDirectoryListings();
  }
  TempDir dir;
};

TEST_F(StreamFileTest, BufferedFileCopiesThePlatformStatus) {
  EXPECT_NE(NewBufferedFile(dir / "missing", 3)->Status(), 0);

  WriteFile(dir / "data", "12345");
  std::unique_ptr<DataStream> file = NewBufferedFile(dir / "DATA", 2);
  ASSERT_EQ(file->Status(), 0);
  char buf[8];
  // The file has five bytes and eight are asked for: the five are delivered, but the short read
  // sets an error status that blocks later writes.
  EXPECT_EQ(file->Read(buf, 8), 5);
  EXPECT_EQ(file->Status(), platform::kStatusReadPastEnd);
  file->Write("x", 1);  // ignored until Reset
  file->Reset();
  EXPECT_EQ(file->Status(), 0);
  // Position 5 is the end of the old data, so two more bytes make seven. An effect of the earlier
  // "x" would show in the final text.
  file->Seek(5);
  file->Write("67", 2);
  EXPECT_EQ(file->GetSize(), 7);
  EXPECT_TRUE(file->Sync());
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(testing::ReadFile(dir / "data"), "1234567");
}

TEST_F(StreamFileTest, FactoriesCarryTheProfilesAccessCodesAndInstallWithoutAllocating) {
  WriteFile(dir / "data", "");
  // One mode gives different codes under different profiles: mode 2 is 0x3D42 for os2 and 0x3D02
  // for dpmi.
  struct Case {
    const Profile& profile;
    int mode;
    std::uint16_t access;
  } cases[] = {
      {Profile::os2, 1, 0x3C00}, {Profile::os2, 2, 0x3D42},  {Profile::w32, 3, 0x3D40},
      {Profile::w32, 4, 0x3D41}, {Profile::dpmi, 2, 0x3D02}, {Profile::dpmi, 3, 0x3D00},
  };
  for (const Case& c : cases) {
    // Measured right around the install, so that the file opened afterwards does not count.
    const std::int64_t before = platform::HeapBytesInUse();
    InstallStandardStreamFactories(c.profile);
    EXPECT_EQ(platform::HeapBytesInUse(), before);
    std::unique_ptr<DataStream> stream = NewBufferedFile(dir / "data", c.mode);
    auto& file = dynamic_cast<BufferedFile&>(*stream);
    EXPECT_EQ(file.AccessCode(), c.access) << c.profile.tag << " mode " << c.mode;
  }
  std::unique_ptr<DataStream> memory = NewMemoryStream();
  memory->Write("x", 1);
  EXPECT_EQ(memory->GetSize(), 1);
}

TEST_F(StreamFileTest, FinderReportsEachEntry) {
  WriteFile(dir / "1.msg", "hello");
  std::unique_ptr<FileFinder> finder = NewFileFinder();
  ASSERT_TRUE(finder->FindFirst(dir / "*.MSG", 0x21));
  EXPECT_EQ(finder->name, "1.msg");
  EXPECT_EQ(finder->Attr(), 0x20u);
  EXPECT_EQ(finder->Size(), 5u);
  EXPECT_NE(finder->Time(), 0u);
  EXPECT_FALSE(finder->FindNext());
  EXPECT_EQ(finder->name, "1.msg");  // a failed search leaves the fields
  finder->FindClose();
}

}  // namespace
}  // namespace quorvex
