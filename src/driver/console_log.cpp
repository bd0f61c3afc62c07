/*
 * Builds the driver's console lines and writes each directly, keeping no state between calls. The
 * banner and the version answer share one line builder, and the help is generated from the tables
 * of argument forms and options, so an entry added to either table appears there without a change
 * here.
 */
#include "driver/console_log.h"

#include "driver/argument_forms.h"
#include "driver/command_options.h"
#include "fido/console.h"
#include "fido/text.h"

namespace quorvex {

namespace {

// The width of the first column of --help.
constexpr std::uint8_t kHelpColumn = 21;

void LogHelpLine(std::string_view what, std::string_view help) {
  // The longest label in the tables, "--check ARGUMENT...", has 19 characters, so a column of 21
  // leaves two blanks before the help text.
  ConsoleWrite({"  ", Pad(what, kHelpColumn), help, "\r\n"});
}

void LogBannerLine(const Profile& profile) {
  ConsoleWrite({kProductName, profile.tag, " v", profile.version, ", ", kCreditText, "\r\n"});
}

}  // namespace

void LogBanner(const Profile& profile) {
  LogBannerLine(profile);
  ConsoleWrite("\r\n");
}

void LogVersion(const Profile& profile) { LogBannerLine(profile); }

void LogHelp() {
  ConsoleWrite("usage: quorvex ARGUMENT...\r\n");
  for (const ArgumentForm& form : kArgumentForms) LogHelpLine(ShortString(form.prefix) + "TEMPLATE", form.help);
  for (const CommandOption& option : kCommandOptions) {
    // An option without operands gets no trailing blank.
    LogHelpLine(option.operands.empty() ? ShortString(option.name) : ShortString(option.name) + " " + option.operands,
                option.help);
  }
  ConsoleWrite("the manual: man quorvex\r\n");
}

void LogSyntax() { ConsoleWrite("syntax: quorvex fastecho:fastecho.tpl allfix:allfix.tpl"); }

void LogCheckSyntax() { ConsoleWrite("syntax: quorvex --check fastecho:fastecho.tpl allfix:allfix.tpl\r\n"); }

void LogUnknownArgument(std::string_view argument) {
  ConsoleWrite({"WTF? \"", argument, "\"\r\n"});
}

void LogEndOfSource() { ConsoleWrite("\r\n"); }

void LogEndOfRun(std::int32_t memoryFigure) {
  ConsoleWrite({"i know, you gonna digest!... have a nice elk, agrhh.. ", IntToStr(memoryFigure)});
}

}  // namespace quorvex
