#pragma once
// The forms of a report source on the command line: the prefix that names its
// reader, directly followed by the template path. The driver recognises them
// in table order; --help shows each, and --check looks for the variables
// whose values come from report text at the start of item lines.

#include <string_view>

#include "scan/scanner_factory.h"

namespace quorvex {

struct ArgumentForm {
  std::string_view prefix;  // case-sensitive
  ScannerKind kind;
  std::string_view help;             // what an argument of this form does
  std::string_view reportVariables;  // names separated by spaces
};

inline constexpr ArgumentForm kArgumentForms[] = {
    {"fastecho:", ScannerKind::FastEcho, "digests the FastEcho reports of the area TEMPLATE names", "@name"},
    {"allfix:", ScannerKind::Allfix, "digests the ALLFIX reports of the area TEMPLATE names",
     "@name @comment @dest @group @systems"},
    {"hpt:", ScannerKind::Hpt, "digests the hpt reports of the area TEMPLATE names", "@name @comment"},
    {"htick:", ScannerKind::Htick, "digests the htick reports of the area TEMPLATE names", "@name @comment"},
};

// The form whose prefix the argument starts with; nullptr for none.
const ArgumentForm* FindArgumentForm(std::string_view argument);

}  // namespace quorvex
