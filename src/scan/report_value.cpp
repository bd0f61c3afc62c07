/*
 * Swaps control bytes one for one, so the text keeps its length.
 */
#include "scan/report_value.h"

namespace quorvex {

ShortString ReportValue(std::string_view text) {
  ShortString value(text);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value.at(i) < 0x20) value.Set(i, ' ');
  }
  return value;
}

}  // namespace quorvex
