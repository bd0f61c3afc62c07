/*
 * Fills a message base from a string in memory and rewinds it, so that reading begins at its
 * start.
 */
#include "memory_message.h"

#include "area_dump.h"

namespace quorvex::testing {

MemoryMessage::MemoryMessage(std::string_view text) : MessageBase(Profile::os2) {
  StartText();
  TextStream()->Write(text.data(), static_cast<std::int32_t>(text.size()));
  SetTextPos(0);
}

std::string MemoryMessage::Text() { return TextOf(*this); }

}  // namespace quorvex::testing
