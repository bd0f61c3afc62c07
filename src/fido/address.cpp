#include "fido/address.h"

#include "fido/text.h"

namespace quorvex {

namespace {

const CharSet kFullDelimiters = MakeCharSet(".:/");
const CharSet kNetDelimiters = MakeCharSet("/");
const CharSet kNodeDelimiters = MakeCharSet("./");
const CharSet kPointDelimiters = MakeCharSet(".");

constexpr auto npos = std::string_view::npos;

std::int16_t Field(int word, std::string_view text, const CharSet& delimiters) {
  return StrToInt16(ExtractWord(word, text, delimiters));
}

int Sign(int difference) { return (difference > 0) - (difference < 0); }

}  // namespace

void ClearAddress(FidoAddress& address) { address = FidoAddress{}; }

bool ParseAddress(std::string_view text, FidoAddress& address) {
  if (text.empty()) return false;
  if (text.front() == '/') text.remove_prefix(1);
  text = text.substr(0, text.find('@'));
  const bool hasZone = text.find(':') != npos;
  const bool hasNet = text.find('/') != npos;
  if (hasZone) {
    // A zone without net and node names nothing that could be set.
    if (hasNet) {
      address.zone = Field(1, text, kFullDelimiters);
      address.net = Field(2, text, kFullDelimiters);
      address.node = Field(3, text, kFullDelimiters);
      address.point = Field(4, text, kFullDelimiters);
    }
  } else if (hasNet) {
    address.net = Field(1, text, kNetDelimiters);
    address.node = Field(2, text, kNodeDelimiters);
    address.point = Field(3, text, kNodeDelimiters);
  } else if (text.starts_with('.')) {
    address.point = StrToInt16(text.substr(1));
  } else {
    address.node = Field(1, text, kPointDelimiters);
    address.point = Field(2, text, kPointDelimiters);
  }
  return true;
}

ShortString FormatAddressNoPoint(const FidoAddress& address) {
  return IntToStr(address.zone) + ":" + IntToStr(address.net) + "/" + IntToStr(address.node);
}

ShortString FormatAddressFull(const FidoAddress& address) {
  return FormatAddressNoPoint(address) + "." + IntToStr(address.point);
}

ShortString FormatAddress(const FidoAddress& address) {
  return address.point == 0 ? FormatAddressNoPoint(address) : FormatAddressFull(address);
}

int CompareAddress(const FidoAddress& a, const FidoAddress& b) {
  if (a.zone != b.zone) return Sign(a.zone - b.zone);
  if (a.net != b.net) return Sign(a.net - b.net);
  if (a.node != b.node) return Sign(a.node - b.node);
  return Sign(a.point - b.point);
}

void MergeAddress(int mask, const FidoAddress& source, FidoAddress& target) {
  const auto take = [mask](AddressPart part, std::int16_t from, std::int16_t& into) {
    if ((mask & part) != 0 && into == 0) into = from;
  };
  take(kPartZone, source.zone, target.zone);
  take(kPartNet, source.net, target.net);
  take(kPartNode, source.node, target.node);
  take(kPartPoint, source.point, target.point);
}

}  // namespace quorvex
