// Template lines through the macro expander, in both searches of
// ReplaceAll: the first byte picks the build, the rest are lines.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fido/address.h"
#include "fido/profile.h"
#include "fuzz_support.h"
#include "macro/macro_engine.h"
#include "macro/program_variables.h"
#include "support/test_clock.h"

namespace quorvex::fuzzing {
namespace {

// A digest's header, items and footer together stay well below this.
constexpr std::size_t kMaxLines = 64;

void ExpandLines(std::string_view input) {
  if (input.empty()) return;
  const Profile& profile = (input.front() & 1) ? Profile::w32 : Profile::os2;
  input.remove_prefix(1);

  testing::TestClock clock{kClockStart};
  MacroEngine engine(profile);
  DefineProgramVariables(engine, profile, FidoAddress{2, 5020, 9999, 0});
  for (std::string_view line : SplitInput(input, '\n', kMaxLines)) {
    const ShortString expanded = engine.ExpandLine(line);
    QUORVEX_FUZZ_CHECK(!engine.LineConsumed() || expanded.empty());
  }
  // Every name stays normalised: no entry is found under another name.
  for (std::size_t position = 1; position <= engine.EntryCount(); ++position) {
    const MacroEntry& entry = engine.EntryAt(position);
    QUORVEX_FUZZ_CHECK(engine.FindEntry(entry.Name()) == &entry);
  }
}

}  // namespace
}  // namespace quorvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvex::fuzzing::ExpandLines(quorvex::fuzzing::AsText(data, size));
  return 0;
}
