// The template parser on any file: whatever the bytes, it reads to the end
// and every setting keeps its limits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/console.h"
#include "support/test_support.h"
#include "template/template.h"

namespace quorvex::fuzzing {
namespace {

bool EndsInSeparator(const ShortString& path) { return path.back() == '/' || path.back() == '\\'; }

void ParseTemplateFile(std::string_view bytes) {
  static const testing::TempDir scratch;
  const std::string path = scratch / "input.tpl";
  testing::WriteFile(path, bytes);

  platform::ConsoleCapture console;
  TemplateSettings settings;
  TemplateBlocks blocks;
  QUORVEX_FUZZ_CHECK(ParseTemplate(path, settings, blocks));
  QUORVEX_FUZZ_CHECK(console.text().ends_with("parsed.\r\n"));
  QUORVEX_FUZZ_CHECK(settings.pktPassword.size() <= 8);
  QUORVEX_FUZZ_CHECK(settings.destinationDir.empty() || EndsInSeparator(settings.destinationDir));
}

}  // namespace
}  // namespace quorvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvex::fuzzing::ParseTemplateFile(quorvex::fuzzing::AsText(data, size));
  return 0;
}
