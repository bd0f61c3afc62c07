#include "driver/console_log.h"

#include <string>

#include "fido/text.h"
#include "platform/console.h"

namespace quorvex {

using platform::ConsoleWrite;

void LogBanner(const Profile& profile) {
  std::string banner(kProductName);
  banner.append(profile.tag).append(" v").append(profile.version).append(", ").append(kCreditText);
  ConsoleWrite(banner + "\r\n\r\n");
}

void LogSyntax() { ConsoleWrite("syntax: quorvex fastecho:fastecho.tpl allfix:allfix.tpl"); }

void LogUnknownArgument(std::string_view argument) {
  ConsoleWrite(std::string("WTF? \"").append(argument).append("\"\r\n"));
}

void LogScanStart(std::string_view source) {
  ConsoleWrite(std::string("hmm.. time to scan \"").append(source).append("\"...\r\n"));
}

void LogBaseUnopenable() { ConsoleWrite("WTF? unable to open this fucked messagebase... ough...\r\n"); }

void LogEndOfSource() { ConsoleWrite("\r\n"); }

void LogEndOfRun(std::int32_t memoryFigure) {
  ConsoleWrite(std::string("i know, you gonna digest!... have a nice elk, agrhh.. ").append(IntToStr(memoryFigure)));
}

}  // namespace quorvex
