// The command line's two tables, argument forms and options: what the
// driver recognises in them, and the help that lists them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/argument_forms.h"
#include "driver/command_options.h"
#include "driver/console_log.h"
#include "support/console_capture.h"

namespace quorvex {
namespace {

// A form is recognised by the start of the argument, colon included. So "allfix:fastecho:x"
// belongs to allfix, "allfix:" is a form even with no template name behind it, and "fastecho"
// without its colon is none.
TEST(ArgumentForms, ThePrefixNamesTheReaderCaseSensitively) {
  const struct {
    const char* argument;
    std::string_view prefix;  // empty: no form
  } cases[] = {
      {"fastecho:fe.tpl", "fastecho:"}, {"allfix:", "allfix:"}, {"allfix:fastecho:x", "allfix:"},
      {"FASTECHO:fe.tpl", ""},          {"fastecho", ""},       {"--check", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const ArgumentForm* form = FindArgumentForm(c.argument);
    // No form found compares as an empty prefix, so one expectation covers both outcomes.
    EXPECT_EQ(form ? form->prefix : "", c.prefix) << c.argument;
  }
}

// An option counts only where a run could not mean it: first, and exactly.
TEST(CommandOptions, OnlyAnExactFirstArgumentIsAnOption) {
  using Args = std::vector<std::string_view>;
  const struct {
    Args arguments;
    ProgramMode mode;
  } cases[] = {
      {{}, ProgramMode::Run},
      {{"--help"}, ProgramMode::Help},
      {{"--version", "fastecho:fe.tpl"}, ProgramMode::Version},
      {{"--check", "fastecho:fe.tpl", "--help"}, ProgramMode::Check},
      {{"--check"}, ProgramMode::Check},
      {{"fastecho:fe.tpl", "--help"}, ProgramMode::Run},
      {{"-h"}, ProgramMode::Run},
      {{"--HELP"}, ProgramMode::Run},
      {{"--help="}, ProgramMode::Run},
  };
  for (const auto& c : cases) {
    // An empty argument list has no front element to name in the failure message.
    EXPECT_EQ(ModeOf(c.arguments), c.mode) << (c.arguments.empty() ? "none" : c.arguments.front());
  }
}

// The help has a fixed order that the test follows with one running index: usage, argument forms,
// options, manual.
TEST(Help, OneLinePerArgumentFormAndPerOptionAndTheManual) {
  const testing::ConsoleCapture console;
  LogHelp();
  std::vector<std::string> lines;
  const std::string& text = console.text();
  // Only text closed by CR LF becomes a line, so an unterminated last line would make the count
  // fall short.
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  // An assertion rather than an expectation, since the loops below index into the lines by this
  // count. The two ones stand for the usage line and the manual line.
  ASSERT_EQ(lines.size(), 1 + std::size(kArgumentForms) + std::size(kCommandOptions) + 1) << text;
  EXPECT_EQ(lines.front(), "usage: quorvex ARGUMENT...");
  std::size_t line = 1;
  for (const ArgumentForm& form : kArgumentForms) {
    EXPECT_TRUE(lines[line].starts_with("  " + std::string(form.prefix) + "TEMPLATE ")) << lines[line];
    // The index moves on in the second check only, so both checks look at the same line.
    EXPECT_TRUE(lines[line++].ends_with(form.help)) << form.prefix;
  }
  for (const CommandOption& option : kCommandOptions) {
    EXPECT_TRUE(lines[line].starts_with("  " + std::string(option.name))) << lines[line];
    EXPECT_TRUE(lines[line++].ends_with(option.help)) << option.name;
  }
  EXPECT_EQ(lines.back(), "the manual: man quorvex");
  // At most 79 characters, so that a line fits a terminal of 80 columns without touching the last
  // one.
  for (const std::string& l : lines) EXPECT_LE(l.size(), 79u) << l;
}

}  // namespace
}  // namespace quorvex
