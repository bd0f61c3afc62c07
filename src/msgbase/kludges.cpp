// The addresses and the message id carried in the kludge lines of a text.

#include "fido/serial.h"
#include "fido/text.h"
#include "msgbase/message_base.h"

namespace quorvex {

namespace {

// Keywords are compared with exact case at the very start of a line.
constexpr std::string_view kIntl = "\x01INTL";
// Two literals, because a hex escape swallows every hex digit after it: written as one, \x01F
// would be the single character 0x1F. The T of TOPT is no hex digit, so that keyword needs no
// split.
constexpr std::string_view kFmpt = "\x01" "FMPT";
constexpr std::string_view kTopt = "\x01TOPT";

// Words count from 1 and the keyword is word 1: in "\x01INTL 2:20/1 2:30/4" word 2 is the
// destination and word 3 the origin.
ShortString Word(int n, std::string_view line) { return ExtractWord(n, line, kSpaceOnly); }

// "\x01INTL <destination> <origin>"; INTL addresses carry no point.
ShortString IntlLine(const FidoAddress& destination, const FidoAddress& origin) {
  return ShortString(kIntl) + " " + FormatAddressNoPoint(destination) + " " + FormatAddressNoPoint(origin);
}

}  // namespace

void MessageBase::ParseOrigKludge(std::string_view line, FidoAddress& address) {
  if (line.starts_with(kMsgIdKludge)) {
    ParseAddress(Word(2, line), address);
  } else if (line.starts_with(kIntl)) {
    ParseAddress(Word(3, line), address);
  } else if (line.starts_with(kFmpt)) {
    address.point = StrToInt16(Word(2, line));
  }
}

void MessageBase::ParseDestKludge(std::string_view line, FidoAddress& address) {
  if (line.starts_with(kIntl)) {
    ParseAddress(Word(2, line), address);
  } else if (line.starts_with(kTopt)) {
    address.point = StrToInt16(Word(2, line));
  }
}

// Later lines overlay what earlier ones set. The walk leaves the text position at the end of the
// text, so a caller in the middle of reading must set it again.
void MessageBase::ApplyKludgeLines(FidoAddress* origin, FidoAddress* destination) {
  SetTextPos(0);
  while (!EndOfText()) {
    const ShortString line = ReadLine();
    if (line.empty() || line[0] != '\x01') continue;
    if (origin) ParseOrigKludge(line, *origin);
    if (destination) ParseDestKludge(line, *destination);
  }
}

void MessageBase::ApplyOrigKludges(FidoAddress& address) { ApplyKludgeLines(&address, nullptr); }

void MessageBase::ApplyDestKludges(FidoAddress& address) { ApplyKludgeLines(nullptr, &address); }

void MessageBase::ApplyKludges(FidoAddress& origin, FidoAddress& destination) {
  ApplyKludgeLines(&origin, &destination);
}

FidoAddress MessageBase::GetOrigAddress() {
  FidoAddress address;
  ApplyOrigKludges(address);
  return address;
}

FidoAddress MessageBase::GetDestAddress() {
  FidoAddress address;
  ApplyDestKludges(address);
  return address;
}

void MessageBase::GetAddresses(FidoAddress& origin, FidoAddress& destination) {
  ClearAddress(origin);
  ClearAddress(destination);
  ApplyKludges(origin, destination);
}

// A point of 0 is expressed by having no line at all; point 5 gives "\x01FMPT 5".
void MessageBase::ReplacePointKludge(std::string_view keyword, std::int16_t point) {
  if (point == 0) {
    DeleteLines(keyword);
  } else {
    ReplaceLine(keyword, ShortString(keyword) + " " + IntToStr(point));
  }
}

void MessageBase::SetOrigAddress(const FidoAddress& address, bool newMsgId) {
  ShortString found;
  // The serial is word 3 of the old MSGID line, so it must be taken before that line is replaced.
  // Without such a line a new serial is made, even when newMsgId is false.
  const ShortString serial = !newMsgId && FindLine(kMsgIdKludge, found) ? Word(3, found) : NewMsgIdSerial();
  ReplaceLine(kMsgIdKludge, ShortString(kMsgIdKludge) + " " + FormatAddress(address) + " " + serial);
  if (!TestAreaFlag(kAreaNetmail)) return;
  ReplaceLine(kIntl, IntlLine(GetDestAddress(), address));
  ReplacePointKludge(kFmpt, address.point);
}

void MessageBase::SetDestAddress(const FidoAddress& address) {
  if (!TestAreaFlag(kAreaNetmail)) return;
  ReplaceLine(kIntl, IntlLine(address, GetOrigAddress()));
  ReplacePointKludge(kTopt, address.point);
}

// The order matters in netmail: the first call writes INTL with the destination known so far, the
// second reads the origin back and writes INTL again with the new destination.
void MessageBase::SetAddresses(const FidoAddress& origin, const FidoAddress& destination) {
  SetOrigAddress(origin, false);
  SetDestAddress(destination);
}

}  // namespace quorvex
