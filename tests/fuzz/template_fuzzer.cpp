// The template parser on any file: whatever the bytes, it reads to the end
// and every setting keeps its limits; --check reads the same file to the end
// for every reader, one whole line per problem.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "driver/argument_forms.h"
#include "driver/check_log.h"
#include "driver/template_check.h"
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

  platform::ConsoleCapture checkConsole;
  CheckLog log;
  TemplateCheck check(Profile::os2, log);
  for (const ArgumentForm& form : kArgumentForms) check.Check(form, ShortString(path));
  QUORVEX_FUZZ_CHECK(checkConsole.text().empty() || checkConsole.text().ends_with("\r\n"));
}

}  // namespace
}  // namespace quorvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvex::fuzzing::ParseTemplateFile(quorvex::fuzzing::AsText(data, size));
  return 0;
}
