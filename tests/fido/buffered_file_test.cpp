// The buffered file over the environment's files: open modes, the
// status, the buffer and the read-ahead against a model of the file, large
// positions, refused writes and what each failure's code is.

#include "fido/buffered_file.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "platform/environment.h"
#include "support/sparse_area.h"
#include "support/irregular_files.h"
#include "support/test_support.h"

namespace quorvex {
namespace {

using testing::FileExistsOnDisk;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A file of the full-featured profile: its access codes share every file.
class PlainFile : public BufferedFile {
 public:
  PlainFile(std::string_view name, int mode) : BufferedFile(name, mode, Profile::os2) {}
};

class BufferedFileTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::SystemEnvironment().ForgetCachedListings(); }
  TempDir dir;
};

TEST_F(BufferedFileTest, OpenModes) {
  struct Case {
    int mode;
    bool exists;
    std::int32_t status;  // after opening
    std::string after;    // the file's bytes after writing "new" and closing; "-" when none
  } cases[] = {
      {kModeCreate, false, kStatusOk, "new"},
      {kModeCreate, true, kStatusOk, "new"},           // emptied first
      {kModeReadWrite, true, kStatusOk, "newcontent"},  // overwritten in place
      {kModeReadWrite, false, kStatusOpenError, "-"},
      {kModeReadOnly, false, kStatusOpenError, "-"},
      {kModeWriteOnly, true, kStatusOk, "newcontent"},
      {kModeWriteOnly, false, kStatusOpenError, "-"},
      {kModeCreateNew, false, kStatusOk, "new"},
      {kModeCreateNew, true, kStatusOpenError, "oldcontent"},  // never touches a taken name
      {0, false, kStatusOpenError, "-"},
      {6, true, kStatusOpenError, "oldcontent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.exists ? " existing" : " missing"));
    const std::string path = dir / "file.dat";
    ::unlink(path.c_str());
    if (c.exists) WriteFile(path, "oldcontent");
    {
      PlainFile file(path, c.mode);
      EXPECT_EQ(file.Status(), c.status);
      file.Write("new", 3);
    }
    EXPECT_EQ(FileExistsOnDisk(path) ? ReadFile(path) : "-", c.after);
  }
}

TEST_F(BufferedFileTest, ReadPastTheEndFillsZerosAndHoldsTheStatusUntilReset) {
  WriteFile(dir / "data", std::string(100, 'a'));
  PlainFile file(dir / "data", kModeReadOnly);
  char buf[150];
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(file.Read(buf, 150), 100);
  EXPECT_EQ(file.Status(), kStatusReadPastEnd);
  EXPECT_EQ(std::string(buf, 150), std::string(100, 'a') + std::string(50, '\0'));
  EXPECT_EQ(file.GetPos(), 100);

  file.Seek(0);
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(file.Read(buf, 10), 0);  // ignored while the status stands
  EXPECT_EQ(std::string(buf, 10), std::string(10, '\0'));
  file.Reset();
  EXPECT_EQ(file.Read(buf, 10), 10);
  EXPECT_EQ(file.Status(), kStatusOk);
  EXPECT_EQ(file.SystemErrorCode(), 0u);
}

TEST_F(BufferedFileTest, AccessAgainstTheOpenModeFails) {
  WriteFile(dir / "data", "abc");
  char buf[3];
  {
    PlainFile writeOnly(dir / "data", kModeWriteOnly);
    writeOnly.Read(buf, 3);
    EXPECT_EQ(writeOnly.Status(), kStatusAccessError);
  }
  PlainFile readOnly(dir / "data", kModeReadOnly);
  readOnly.Write("xyz", 3);
  readOnly.Flush();
  EXPECT_EQ(readOnly.Status(), kStatusWriteError);
  EXPECT_FALSE(readOnly.Close());
  EXPECT_EQ(ReadFile(dir / "data"), "abc");
}

// Random reads, writes and seeks of every size around the write buffer and
// the read-ahead block, flushes (which keep what was read ahead) and
// truncations, against a plain string model of the file.
TEST_F(BufferedFileTest, BufferedAccessMatchesAModelOfTheFile) {
  std::mt19937 random(2024);
  std::string model;
  PlainFile file(dir / "model", kModeCreate);
  for (int step = 0; step < 2000; ++step) {
    SCOPED_TRACE(step);
    // Mostly small accesses, which go through the buffer, some larger than
    // the write buffer, a few larger than a read-ahead block.
    const unsigned scale = random() % 16;
    const std::size_t largest = scale == 0 ? 2 * kReadAheadSize : scale < 4 ? 5000 : 64;
    const std::size_t size = std::uniform_int_distribution<std::size_t>(0, largest)(random);
    const auto position = std::uniform_int_distribution<std::size_t>(0, model.size())(random);
    file.Seek(static_cast<std::int32_t>(position));
    std::string bytes(size, '\0');
    std::size_t moved = size;
    const unsigned operation = random() % 16;
    if (operation == 0) {
      moved = 0;
      file.Flush();
    } else if (operation == 1) {
      moved = 0;
      file.Truncate();
      model.resize(position);
    } else if (operation % 2) {
      for (char& c : bytes) c = static_cast<char>(random());
      file.Write(bytes.data(), static_cast<std::int32_t>(size));
      if (model.size() < position + size) model.resize(position + size);
      model.replace(position, size, bytes);
    } else {
      moved = std::min(size, model.size() - position);
      ASSERT_EQ(file.Read(bytes.data(), static_cast<std::int32_t>(size)), static_cast<std::int32_t>(moved));
      ASSERT_EQ(bytes.substr(0, moved), model.substr(position, moved));
      ASSERT_EQ(file.Status(), moved < size ? kStatusReadPastEnd : kStatusOk);
      file.Reset();
    }
    ASSERT_EQ(file.GetPos(), static_cast<std::int32_t>(position + moved));
    ASSERT_EQ(file.GetSize(), static_cast<std::int32_t>(model.size()));
  }
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(ReadFile(dir / "model"), model);
}

TEST_F(BufferedFileTest, WritingPastTheEndFillsTheGapAndTruncateEndsTheFile) {
  PlainFile file(dir / "gap", kModeCreate);
  file.Seek(3000);
  file.Write("z", 1);
  EXPECT_EQ(file.GetSize(), 3001);
  file.Seek(1000);
  file.Truncate();
  EXPECT_EQ(file.GetSize(), 1000);
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(ReadFile(dir / "gap"), std::string(1000, '\0'));
}

TEST_F(BufferedFileTest, PositionsAndSizesReachPast4GiB) {
  QUORVEX_REQUIRE_SPARSE_FILES(dir.path());
  constexpr std::int64_t kFar = (std::int64_t{5} << 30) + 7;
  {
    PlainFile file(dir / "large", kModeCreate);
    file.Seek(kFar);
    file.Write("end", 3);
    EXPECT_EQ(file.GetPos(), kFar + 3);
    EXPECT_EQ(file.GetSize(), kFar + 3);
    ASSERT_TRUE(file.Close());
  }
  PlainFile file(dir / "large", kModeReadOnly);
  EXPECT_EQ(file.GetSize(), kFar + 3);
  char buf[4] = {};
  file.Seek(kFar - 1);
  EXPECT_EQ(file.Read(buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), std::string("\0end", 4));
  EXPECT_EQ(file.Status(), kStatusOk);
}

TEST_F(BufferedFileTest, RefusedWritesShowAsWriteErrors) {
  // /dev/full refuses every write with ENOSPC, like a full disk.
  PlainFile buffered("/dev/full", kModeReadWrite);
  ASSERT_EQ(buffered.Status(), kStatusOk);
  buffered.Write("small", 5);
  EXPECT_EQ(buffered.Status(), kStatusOk);  // still in the buffer
  EXPECT_FALSE(buffered.Sync());
  EXPECT_EQ(buffered.Status(), kStatusWriteError);
  EXPECT_EQ(buffered.SystemErrorCode(), platform::kErrorDiskFull);
  EXPECT_FALSE(buffered.Close());

  PlainFile direct("/dev/full", kModeReadWrite);
  const std::string large(5000, 'x');
  direct.Write(large.data(), 5000);
  EXPECT_EQ(direct.Status(), kStatusWriteError);

  PlainFile atClose("/dev/full", kModeWriteOnly);
  atClose.Write("x", 1);
  EXPECT_FALSE(atClose.Close());
  EXPECT_EQ(atClose.Status(), kStatusWriteError);
}

// What is no regular file is refused to read at once: a pipe without a
// writer would hold the open, a device would never end.
TEST_F(BufferedFileTest, OpenFailuresGiveTheirDosCodes) {
  WriteFile(dir / "plain", "");
  struct Case {
    std::string path;
    std::uint32_t code;
  };
  std::vector<Case> cases = {
      {dir / "missing.tpl", 2},
      {dir / "nodir/missing.tpl", 3},
      {dir / "plain/missing.tpl", 3},
      {dir.path(), 5},  // a directory is no file
  };
  for (const std::string& irregular : testing::IrregularFiles(dir)) cases.push_back({irregular, 5});
  for (const Case& c : cases) {
    PlainFile file(c.path, kModeReadOnly);
    EXPECT_EQ(file.Status(), kStatusOpenError) << c.path;
    EXPECT_EQ(file.SystemErrorCode(), c.code) << c.path;
  }
}

// A file put under the name of an open one (a copy renamed over it), or a
// name that is gone, no longer leads to the file held open.
TEST_F(BufferedFileTest, StillAtItsNameTellsWhetherTheNameLeadsToTheOpenFile) {
  QUORVEX_REQUIRE_REPLACEABLE_OPEN_FILES();
  WriteFile(dir / "area.sqd", "held");
  PlainFile held(dir / "AREA.SQD", kModeReadWrite);
  ASSERT_EQ(held.Status(), kStatusOk);
  EXPECT_TRUE(held.StillAtItsName());
  WriteFile(dir / "area.new", "copy");
  std::filesystem::rename(dir / "area.new", dir / "area.sqd");
  EXPECT_FALSE(held.StillAtItsName());
  ASSERT_TRUE(std::filesystem::remove(dir / "area.sqd"));
  EXPECT_FALSE(held.StillAtItsName());
}

TEST_F(BufferedFileTest, ItCarriesTheProfilesAccessCodes) {
  WriteFile(dir / "data", "");
  struct Case {
    const Profile& profile;
    int mode;
    std::uint16_t access;
  } cases[] = {
      {Profile::os2, 1, 0x3C00}, {Profile::os2, 2, 0x3D42},  {Profile::w32, 3, 0x3D40},  {Profile::w32, 4, 0x3D41},
      {Profile::dpmi, 2, 0x3D02}, {Profile::dpmi, 3, 0x3D00}, {Profile::dpmi, 5, 0x5B00},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "new");
    const BufferedFile file(c.mode == 5 ? dir / "new" : dir / "data", c.mode, c.profile);
    EXPECT_EQ(file.Status(), kStatusOk) << c.profile.tag << " mode " << c.mode;
    EXPECT_EQ(file.AccessCode(), c.access) << c.profile.tag << " mode " << c.mode;
  }
}

}  // namespace
}  // namespace quorvex
