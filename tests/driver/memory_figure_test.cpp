/*
 * Checks that equal figures give 0 in the three builds, and that a second figure 100 above the
 * first gives -100 for os2 and w32 but 100 for dpmi.
 */
#include <gtest/gtest.h>

#include "driver/memory_figure.h"

namespace quorvex {
namespace {

TEST(MemoryFigure, EachBuildPrintsTheBytesStillHeldWithItsOwnSign) {
  struct Case {
    const Profile& profile;
    std::int32_t clean, held100;
  } cases[] = {{Profile::os2, 0, -100}, {Profile::w32, 0, -100}, {Profile::dpmi, 0, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(MemoryFigure(c.profile, 5000, 5000), c.clean) << c.profile.tag;
    EXPECT_EQ(MemoryFigure(c.profile, 5000, 5100), c.held100) << c.profile.tag;
  }
}

}  // namespace
}  // namespace quorvex
