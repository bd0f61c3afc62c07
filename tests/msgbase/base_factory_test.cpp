// Area specs and the factory that turns them into opened bases.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "msgbase/area_kind.h"
#include "msgbase/base_factory.h"
#include "msgbase/jam/jam_base.h"
#include "msgbase/msg/fido_msg_base.h"
#include "msgbase/squish/squish_base.h"
#include "support/test_support.h"

namespace quorvex::testing {
namespace {

// Tests the way from an area spec to an opened base: ParseAreaSpec splits off the type letter,
// CreateBase makes an unopened base of that format, and OpenBase makes one and opens it. The base
// calls work on the caller's unique_ptr, so the tests also check what is left in it after a
// failure or a close. SpecCase is a row for the parsing step; its path is the spec without the
// letter, or the whole spec when the letter is unknown.
struct SpecCase {
  std::string spec;
  AreaKind kind;
  std::string path;
};

TEST(AreaSpec, TheFirstLetterNamesTheFormat) {
  const std::vector<SpecCase> cases = {
      {"Fc:\\mail\\netmail", AreaKind::FidoMsg, "c:\\mail\\netmail"},
      {"*c:\\mail\\netmail", AreaKind::FidoMsg, "c:\\mail\\netmail"},
      {"fx", AreaKind::FidoMsg, "x"},
      {"Mx", AreaKind::FidoMsg, "x"},
      {"mx", AreaKind::FidoMsg, "x"},
      {"Jbase", AreaKind::Jam, "base"},
      {"jbase", AreaKind::Jam, "base"},
      {"sC:\\fido\\report", AreaKind::Squish, "C:\\fido\\report"},
      {"Sreport", AreaKind::Squish, "report"},
      {"M", AreaKind::FidoMsg, ""},
      {"Xc:\\mail", AreaKind::Invalid, "Xc:\\mail"},
  };
  for (const SpecCase& c : cases) {
    // Filled beforehand so that a parse that leaves the path alone shows up: the bare M must turn
    // "old" into an empty path.
    ShortString path("old");
    EXPECT_EQ(ParseAreaSpec(c.spec, path), c.kind) << c.spec;
    EXPECT_EQ(path, c.path) << c.spec;
  }
  // Unlike an unknown letter, which hands back the whole spec, an empty spec leaves the path
  // untouched.
  ShortString path("old");
  EXPECT_EQ(ParseAreaSpec("", path), AreaKind::Invalid);
  EXPECT_EQ(path, "old");
}

TEST(BaseFactory, CreateBaseMakesOnlyTheFormatsThatExist) {
  // Starts with a base in the pointer to show that a failed CreateBase drops it.
  std::unique_ptr<MessageBase> base = std::make_unique<FidoMsgBase>(Profile::os2);
  EXPECT_FALSE(CreateBase("", base, Profile::os2));
  EXPECT_EQ(base, nullptr);
  EXPECT_FALSE(CreateBase("Xpath", base, Profile::os2));
  EXPECT_EQ(base, nullptr);
  ASSERT_TRUE(CreateBase("jpath", base, Profile::os2));
  EXPECT_NE(dynamic_cast<JamBase*>(base.get()), nullptr);
  ASSERT_TRUE(CreateBase("Spath", base, Profile::os2));
  EXPECT_NE(dynamic_cast<SquishBase*>(base.get()), nullptr);
  ASSERT_TRUE(CreateBase("Mpath", base, Profile::os2));
  EXPECT_NE(dynamic_cast<FidoMsgBase*>(base.get()), nullptr);
  // CreateBase does not open the path in the spec, so the base made last has no error and no
  // current message.
  EXPECT_FALSE(base->IsOpened());
  EXPECT_EQ(base->ErrorCode(), 0u);
  EXPECT_EQ(base->CurrentNumber(), 0);
}

TEST(BaseFactory, OpenBaseHandsOutOnlyOpenedAreas) {
  TempDir dir;
  std::unique_ptr<MessageBase> base;
  EXPECT_FALSE(OpenBase("", base, Profile::os2));
  EXPECT_FALSE(OpenBase("X" + dir.path(), base, Profile::os2));
  EXPECT_FALSE(OpenBase("M" + dir.path() + "/missing", base, Profile::os2));
  EXPECT_EQ(base, nullptr);

  // An empty directory already is a FidoMsg area, so nothing has to be laid out.
  ASSERT_TRUE(OpenBase("F" + dir.path(), base, Profile::os2));
  EXPECT_TRUE(base->IsOpened());
  EXPECT_TRUE(CloseBase(base));
  EXPECT_EQ(base, nullptr);
  // The first close reset the pointer; with no base left, a second close and a dispose both answer
  // false.
  EXPECT_FALSE(CloseBase(base));
  EXPECT_FALSE(DisposeBase(base));
}

}  // namespace
}  // namespace quorvex::testing
