/*
 * Searches the open message's text from its first line, wherever an earlier read left the
 * position.
 */
#include "scan/report_text.h"

#include "msgbase/message_base.h"

namespace quorvex {

bool HasLineStartingWith(MessageBase& base, std::string_view prefix) {
  base.SetTextPos(0);
  while (!base.EndOfText()) {
    if (base.ReadLine().StartsWith(prefix)) return true;
  }
  return false;
}

}  // namespace quorvex
