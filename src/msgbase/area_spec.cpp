/*
 * Reads an area spec: the first character selects the storage format through KindOfLetter, and
 * what follows it is the path.
 */
#include "msgbase/area_spec.h"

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

AreaKind ParseAreaSpec(std::string_view areaSpec, ShortString& path) {
  const ShortString spec(areaSpec);
  if (spec.empty()) return AreaKind::Invalid;
  const AreaKind kind = KindOfLetter(spec[0]);
  // An unknown first character stays in the path: "S/net" leaves "/net", while "/net" stays whole
  // and gives Invalid.
  path = kind == AreaKind::Invalid ? spec : spec.substr(1);
  return kind;
}

}  // namespace quorvex
