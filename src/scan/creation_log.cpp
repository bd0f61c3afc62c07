/*
 * Builds the address part with its own leading blank, so a missing address leaves no gap before
 * the period.
 */
#include "scan/creation_log.h"

#include "fido/console.h"

namespace quorvex {

void LogAreaCreation(const ShortString& name, const std::optional<FidoAddress>& by) {
  const ShortString byWhom = by ? " by " + FormatAddressFull(*by) : ShortString();
  ConsoleWrite({"encountered creation of area \"", name, "\"", byWhom, ".\r\n"});
}

}  // namespace quorvex
