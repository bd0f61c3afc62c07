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
#include "fido/text.h"
#include "fuzz_support.h"
#include "support/console_capture.h"
#include "support/test_support.h"
#include "template/template.h"

namespace quorvex::fuzzing {
namespace {

void ParseTemplateFile(std::string_view bytes) {
  static const testing::TempDir scratch;
  const std::string path = scratch / "input.tpl";
  testing::WriteFile(path, bytes);

  testing::ConsoleCapture console;
  TemplateSettings settings;
  TemplateBlocks blocks;
  QUORVEX_FUZZ_CHECK(ParseTemplate(path, Profile::os2, settings, blocks));
  QUORVEX_FUZZ_CHECK(console.text().ends_with("parsed.\r\n"));
  QUORVEX_FUZZ_CHECK(settings.pktPassword.size() <= 8);
  QUORVEX_FUZZ_CHECK(settings.destinationDir.empty() || EndsInSeparator(settings.destinationDir));

  testing::ConsoleCapture checkConsole;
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
