/*
 * Reads a template entry by entry and stores each value where its key says. ParseTemplate drives
 * the loop and prints the progress, while ApplyTemplateEntry tries the address keys first, then
 * the text settings, then the three blocks. A repeated text setting replaces the earlier value,
 * but block lines are appended and so keep their order in the file. Settings that a template does
 * not name keep what they held before.
 */
#include <string_view>

#include "fido/console.h"
#include "fido/text.h"
#include "template/template.h"

namespace quorvex {

namespace {

constexpr std::size_t kPasswordLength = 8;

// A blank around an address would read as a part of 0.
void ParseAddressSetting(const ShortString& value, FidoAddress& address) { ParseAddress(TrimBlanks(value), address); }

}  // namespace

// The pointer leads into the caller's settings, so writing through it changes them directly. Keys
// are compared exactly, case included.
FidoAddress* AddressSetting(TemplateSettings& settings, std::string_view key) {
  if (key == kKeyPktSource) return &settings.pktSource;
  if (key == kKeyPktDestination) return &settings.pktDestination;
  if (key == kKeyMsgFromAddress) return &settings.msgFromAddress;
  return nullptr;
}

bool ApplyTemplateEntry(const TemplateEntry& entry, TemplateSettings& settings, TemplateBlocks& blocks) {
  const ShortString& key = entry.key;
  const ShortString& value = entry.value;
  if (FidoAddress* address = AddressSetting(settings, key)) {
    ParseAddressSetting(value, *address);
  } else if (key == kKeySource) {
    settings.source = value;
  } else if (key == kKeyDestinationDir) {
    settings.destinationDir = AddBackslash(value);
  } else if (key == kKeyPktPassword) {
    // A longer password is cut without a message here: LONGPASSWORD is kept as LONGPASS.
    settings.pktPassword = value.substr(0, kPasswordLength);
  } else if (key == kKeyMsgArea) {
    settings.msgArea = value;
  } else if (key == kKeyMsgFromName) {
    settings.msgFromName = value;
  } else if (key == kKeyMsgToName) {
    settings.msgToName = value;
  } else if (key == kKeyMsgSubject) {
    settings.msgSubject = value;
  } else if (key == kKeyMsgChrs) {
    settings.msgChrs = value;
  } else if (key == kKeyMsgTzutc) {
    settings.msgTzutc = value;
  } else if (key == kKeyHeader) {
    blocks.header.push_back(value);
  } else if (key == kKeyItem) {
    blocks.item.push_back(value);
  } else if (key == kKeyFooter) {
    blocks.footer.push_back(value);
  } else {
    return false;
  }
  return true;
}

bool ParseTemplate(std::string_view path, const Profile& profile, TemplateSettings& settings, TemplateBlocks& blocks) {
  TemplateEntryReader reader(path, profile);
  if (!reader.IsOpen()) {
    // Nothing has been applied yet, so settings and blocks are as the caller passed them.
    ConsoleWrite({"WTF? unable to open \"", path, "\", rc=#", HexLong(reader.ErrorCode()), "\r\n"});
    return false;
  }
  ConsoleWrite({"parsing \"", path, "\""});
  TemplateEntry entry;
  while (reader.Next(entry)) {
    ConsoleWrite(".");
    // An unknown key is only reported; the entries after it are still applied.
    if (!ApplyTemplateEntry(entry, settings, blocks)) ConsoleWrite({"WTF? \"", entry.key, "\"\r\n"});
  }
  ConsoleWrite("parsed.\r\n");
  return true;
}

}  // namespace quorvex
