// The publish of a finished file, on a file system that renames without
// replacing and on one that cannot, and when the new entry cannot be made
// durable.

#include "platform/publish.h"

#include <filesystem>

#include "support/fault_environment.h"
#include "support/test_support.h"

namespace quorvex::platform {
namespace {

using testing::Call;
using testing::FaultEnvironment;
using testing::Faults;
using testing::ListDirectory;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

class PublishTest : public ::testing::Test {
 protected:
  ~PublishTest() override { SystemEnvironment().ForgetCachedListings(); }
  SystemError Publish() { return PublishNoReplace(CurrentEnvironment(), dir / "0001.tmp", dir / "0001.pkt"); }
  std::vector<std::string> Names() const { return ListDirectory(dir.path()); }

  TempDir dir;
};

// Where the file system cannot rename without replacing, a second name and
// the removal of the first do.
TEST_F(PublishTest, GivesTheNewNameAndNeverReplacesWithEitherWayOfRenaming) {
  for (const bool renames : {true, false}) {
    SCOPED_TRACE(renames ? "renaming" : "linking");
    WriteFile(dir / "0001.tmp", "packet");
    FaultEnvironment environment(renames ? Faults{} : Faults{.call = Call::kRename, .nth = 1,
                                                             .error = kErrorNotSupported});
    ASSERT_EQ(Publish(), kNoError);
    EXPECT_EQ(Names(), std::vector<std::string>{"0001.pkt"});
    EXPECT_EQ(ReadFile(dir / "0001.pkt"), "packet");
    EXPECT_EQ(environment.Calls(Call::kLink), renames ? 0 : 1);

    WriteFile(dir / "0001.tmp", "second");
    EXPECT_EQ(Publish(), kErrorAlreadyExists);
    // A name taken in another letter case is taken too.
    EXPECT_EQ(PublishNoReplace(CurrentEnvironment(), dir / "0001.tmp", dir / "0001.PKT"), kErrorAlreadyExists);
    EXPECT_EQ(ReadFile(dir / "0001.pkt"), "packet");
    EXPECT_EQ(Names(), (std::vector<std::string>{"0001.pkt", "0001.tmp"}));
    EXPECT_EQ(PublishNoReplace(CurrentEnvironment(), dir / "missing.tmp", dir / "0003.pkt"), kErrorFileNotFound);
    std::filesystem::remove(dir / "0001.pkt");
    std::filesystem::remove(dir / "0001.tmp");
  }
}

// Whatever step fails, the file is under its old name alone.
TEST_F(PublishTest, AFailedStepLeavesTheFileUnpublished) {
  struct Case {
    const char* what;
    Faults faults;
    bool linking;  // on a file system that cannot rename without replacing
  } cases[] = {
      {"rename refused", {.call = Call::kRename, .nth = 1}, false},
      {"directory fsync refused", {.call = Call::kSyncDirectory, .nth = 1}, false},
      {"link refused", {.call = Call::kLink, .nth = 1}, true},
      {"removal of the old name refused", {.call = Call::kRemove, .nth = 1, .fromThenOn = false}, true},
      {"directory fsync refused after the link", {.call = Call::kSyncDirectory, .nth = 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "0001.tmp", "packet");
    const FaultEnvironment fileSystem(
        c.linking ? Faults{.call = Call::kRename, .nth = 1, .error = kErrorNotSupported} : Faults{});
    const FaultEnvironment failing(c.faults);
    EXPECT_NE(Publish(), kNoError);
    EXPECT_EQ(Names(), std::vector<std::string>{"0001.tmp"});
    EXPECT_EQ(ReadFile(dir / "0001.tmp"), "packet");
  }
}

}  // namespace
}  // namespace quorvex::platform
