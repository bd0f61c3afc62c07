#pragma once
// A template file: the run-wide settings of one report source and the three
// text blocks (header, item and footer lines) of its digest.

#include <string_view>
#include <vector>

#include "fido/address.h"
#include "fido/short_string.h"
#include "template/template_entry.h"

namespace quorvex {

// The keys of a template, as its lines write them.
inline constexpr std::string_view kKeySource = "source";
inline constexpr std::string_view kKeyDestinationDir = "destination-dir";
inline constexpr std::string_view kKeyPktSource = "destination-pkt-source";
inline constexpr std::string_view kKeyPktDestination = "destination-pkt-destination";
inline constexpr std::string_view kKeyPktPassword = "destination-pkt-password";
inline constexpr std::string_view kKeyMsgArea = "destination-msg-area";
inline constexpr std::string_view kKeyMsgFromAddress = "destination-msg-from-address";
inline constexpr std::string_view kKeyMsgFromName = "destination-msg-from-name";
inline constexpr std::string_view kKeyMsgToName = "destination-msg-to-name";
inline constexpr std::string_view kKeyMsgSubject = "destination-msg-subject";
inline constexpr std::string_view kKeyMsgChrs = "destination-msg-chrs";
inline constexpr std::string_view kKeyMsgTzutc = "destination-msg-tzutc";
inline constexpr std::string_view kKeyHeader = "header";
inline constexpr std::string_view kKeyItem = "item";
inline constexpr std::string_view kKeyFooter = "footer";

// The TZUTC value that stands for the local offset from UTC.
inline constexpr std::string_view kTzutcAuto = "auto";

// One set for the whole run: a template sets only the keys it contains.
struct TemplateSettings {
  ShortString source;          // AreaSpec of the report area
  ShortString destinationDir;  // directory of the packet, ends in a separator when set
  FidoAddress pktSource;
  FidoAddress pktDestination;
  ShortString pktPassword;  // at most 8 characters
  ShortString msgArea;
  FidoAddress msgFromAddress;
  ShortString msgFromName;
  ShortString msgToName;
  ShortString msgSubject;
  ShortString msgChrs;   // the CHRS kludge's value; empty: none
  ShortString msgTzutc;  // the TZUTC kludge's value or kTzutcAuto; empty: none
};

// Fresh for every template.
struct TemplateBlocks {
  std::vector<ShortString> header;
  std::vector<ShortString> item;
  std::vector<ShortString> footer;
};

// Reads the template into settings and blocks, printing its progress; false
// only when the file cannot be opened.
bool ParseTemplate(std::string_view path, const Profile& profile, TemplateSettings& settings, TemplateBlocks& blocks);

// Acts on one entry as ParseTemplate does; false for a key the template
// language does not know.
bool ApplyTemplateEntry(const TemplateEntry& entry, TemplateSettings& settings, TemplateBlocks& blocks);

// The setting that the key's value is read into as an address; nullptr for
// a key of another kind.
FidoAddress* AddressSetting(TemplateSettings& settings, std::string_view key);

}  // namespace quorvex
