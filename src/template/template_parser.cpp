#include <string_view>

#include "fido/console.h"
#include "fido/text.h"
#include "template/template.h"
#include "template/template_line_reader.h"

namespace quorvex {

namespace {

constexpr std::size_t kPasswordLength = 8;

bool IsComment(const ShortString& line) {
  const char first = line[0];
  return first == '%' || first == '/' || first == ';';
}

// Acts on one entry; false for a key the template language does not know.
bool ApplyEntry(const ShortString& key, const ShortString& value, TemplateSettings& settings,
                TemplateBlocks& blocks) {
  if (key == "source") {
    settings.source = value;
  } else if (key == "destination-dir") {
    settings.destinationDir = AddBackslash(value);
  } else if (key == "destination-pkt-source") {
    ParseAddress(value, settings.pktSource);
  } else if (key == "destination-pkt-destination") {
    ParseAddress(value, settings.pktDestination);
  } else if (key == "destination-pkt-password") {
    settings.pktPassword = value.substr(0, kPasswordLength);
  } else if (key == "destination-msg-area") {
    settings.msgArea = value;
  } else if (key == "destination-msg-from-address") {
    ParseAddress(value, settings.msgFromAddress);
  } else if (key == "destination-msg-from-name") {
    settings.msgFromName = value;
  } else if (key == "destination-msg-to-name") {
    settings.msgToName = value;
  } else if (key == "destination-msg-subject") {
    settings.msgSubject = value;
  } else if (key == "header") {
    blocks.header.push_back(value);
  } else if (key == "item") {
    blocks.item.push_back(value);
  } else if (key == "footer") {
    blocks.footer.push_back(value);
  } else {
    return false;
  }
  return true;
}

void ParseEntry(const ShortString& line, TemplateSettings& settings, TemplateBlocks& blocks) {
  ConsoleWrite(".");
  static const CharSet kColon = MakeCharSet(":");
  const ShortString key = ExtractWord(1, line, kColon);
  if (!ApplyEntry(key, WordTail(line, 1), settings, blocks)) {
    ConsoleWrite({"WTF? \"", key, "\"\r\n"});
  }
}

}  // namespace

bool ParseTemplate(std::string_view path, TemplateSettings& settings, TemplateBlocks& blocks) {
  TemplateLineReader reader(path);
  if (!reader.IsOpen()) {
    ConsoleWrite({"WTF? unable to open \"", path, "\", rc=#", HexLong(reader.ErrorCode()), "\r\n"});
    return false;
  }
  ConsoleWrite({"parsing \"", path, "\""});
  ShortString line;
  while (reader.Next(line)) {
    if (line.empty() || IsComment(line) || line.find(':') == ShortString::npos) continue;
    ParseEntry(line, settings, blocks);
  }
  ConsoleWrite("parsed.\r\n");
  return true;
}

}  // namespace quorvex
