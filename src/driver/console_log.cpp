#include "driver/console_log.h"

#include "fido/console.h"
#include "fido/text.h"

namespace quorvex {

void LogBanner(const Profile& profile) {
  ConsoleWrite({kProductName, profile.tag, " v", profile.version, ", ", kCreditText, "\r\n\r\n"});
}

void LogSyntax() { ConsoleWrite("syntax: quorvex fastecho:fastecho.tpl allfix:allfix.tpl"); }

void LogUnknownArgument(std::string_view argument) {
  ConsoleWrite({"WTF? \"", argument, "\"\r\n"});
}

void LogEndOfSource() { ConsoleWrite("\r\n"); }

void LogEndOfRun(std::int32_t memoryFigure) {
  ConsoleWrite({"i know, you gonna digest!... have a nice elk, agrhh.. ", IntToStr(memoryFigure)});
}

}  // namespace quorvex
