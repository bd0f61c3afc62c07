/*
 * Splits an area text into the storage format its first letter selects, in either case, and the
 * path behind it.
 */
#include "msgbase/area_kind.h"

namespace quorvex {

namespace {

AreaKind KindOfLetter(char letter) {
  switch (letter) {
    case '*':
    case 'F':
    case 'f':
    case 'M':
    case 'm':
      return AreaKind::FidoMsg;
    case 'J':
    case 'j':
      return AreaKind::Jam;
    case 'S':
    case 's':
      return AreaKind::Squish;
    default:
      return AreaKind::Invalid;
  }
}

}  // namespace

AreaKind ParseAreaSpec(std::string_view typeAndPath, ShortString& path) {
  const ShortString text(typeAndPath);
  if (text.empty()) return AreaKind::Invalid;
  const AreaKind kind = KindOfLetter(text[0]);
  // Only a known letter is cut off: "Jmail" gives Jam and "mail", "xmail" gives Invalid and
  // "xmail".
  path = kind == AreaKind::Invalid ? text : text.substr(1);
  return kind;
}

}  // namespace quorvex
