#include "fido/address.h"

#include "fido/text.h"

namespace quorvex {

namespace {

const CharSet kFullDelimiters = MakeCharSet(".:/");
const CharSet kNetDelimiters = MakeCharSet("/");
const CharSet kNodeDelimiters = MakeCharSet("./");
const CharSet kPointDelimiters = MakeCharSet(".");

constexpr auto npos = std::string_view::npos;

int Sign(int difference) { return (difference > 0) - (difference < 0); }

// The words of an address text, read as numbers; whole stays true while every
// word that is read is one number, every part the form needs is there, and no
// word is left over.
class AddressWords {
 public:
  explicit AddressWords(std::string_view text) : text_(text) {}
  std::int16_t Required(int word, const CharSet& delimiters) { return Read(ExtractWord(word, text_, delimiters)); }
  // A missing word gives 0.
  std::int16_t Optional(int word, const CharSet& delimiters) {
    const ShortString text = ExtractWord(word, text_, delimiters);
    return text.empty() ? 0 : Read(text);
  }
  std::int16_t Number(std::string_view text) { return Read(text); }
  void NoneAfter(int word, const CharSet& delimiters) {
    if (!ExtractWord(word + 1, text_, delimiters).empty()) whole_ = false;
  }
  void NothingTaken() { whole_ = false; }
  bool Whole() const { return whole_; }

 private:
  // Reduced to the low 16 bits.
  std::int16_t Read(std::string_view text) {
    std::int32_t value = 0;
    if (!ParseInt(text, value)) whole_ = false;
    return static_cast<std::int16_t>(value);
  }

  std::string_view text_;
  bool whole_ = true;
};

// Sets the fields that a non-empty text gives; answers whether every
// character of it counted (a domain after "@" is dropped by design).
bool ReadAddress(std::string_view text, FidoAddress& address) {
  if (text.front() == '/') text.remove_prefix(1);
  text = text.substr(0, text.find('@'));
  AddressWords words(text);
  const bool hasZone = text.find(':') != npos;
  const bool hasNet = text.find('/') != npos;
  if (hasZone && !hasNet) {
    // A zone without net and node names nothing that could be set.
    words.NothingTaken();
  } else if (hasZone) {
    address.zone = words.Required(1, kFullDelimiters);
    address.net = words.Required(2, kFullDelimiters);
    address.node = words.Required(3, kFullDelimiters);
    address.point = words.Optional(4, kFullDelimiters);
    words.NoneAfter(4, kFullDelimiters);
  } else if (hasNet) {
    address.net = words.Required(1, kNetDelimiters);
    address.node = words.Required(2, kNodeDelimiters);
    address.point = words.Optional(3, kNodeDelimiters);
    words.NoneAfter(3, kNodeDelimiters);
  } else if (text.starts_with('.')) {
    address.point = words.Number(text.substr(1));
  } else {
    address.node = words.Required(1, kPointDelimiters);
    address.point = words.Optional(2, kPointDelimiters);
    words.NoneAfter(2, kPointDelimiters);
  }
  return words.Whole();
}

}  // namespace

void ClearAddress(FidoAddress& address) { address = FidoAddress{}; }

bool ParseAddress(std::string_view text, FidoAddress& address) {
  if (text.empty()) return false;
  ReadAddress(text, address);
  return true;
}

bool IsWholeAddress(std::string_view text) {
  FidoAddress scratch;
  return !text.empty() && ReadAddress(text, scratch);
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
