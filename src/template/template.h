#pragma once
// A template file: the run-wide settings of one report source and the three
// text blocks (header, item and footer lines) of its digest.

#include <string_view>
#include <vector>

#include "fido/address.h"
#include "fido/short_string.h"

namespace quorvex {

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
};

// Fresh for every template.
struct TemplateBlocks {
  std::vector<ShortString> header;
  std::vector<ShortString> item;
  std::vector<ShortString> footer;
};

// Reads the template into settings and blocks, printing its progress; false
// only when the file cannot be opened.
bool ParseTemplate(std::string_view path, TemplateSettings& settings, TemplateBlocks& blocks);

}  // namespace quorvex
