// The clock variables: one reading of the clock, so every line of a digest
// shows the same moment.

#include "fido/dates.h"
#include "fido/text.h"
#include "macro/macro_engine.h"

namespace quorvex {
namespace {

ShortString AtLeastTwoDigits(int n) { return LeftPadCh(IntToStr(n), '0', 2); }

}  // namespace

void MacroEngine::SetClockVariables() {
  const TimeStamp now = GetTimeStamp();
  AddVariable("@curhour", AtLeastTwoDigits(now.hour));
  AddVariable("@curmin", AtLeastTwoDigits(now.minute));
  AddVariable("@cursec", AtLeastTwoDigits(now.second));
  AddVariable("@curday", AtLeastTwoDigits(now.day));
  AddVariable("@curmonth", AtLeastTwoDigits(now.month));
  AddVariable("@curyear", AtLeastTwoDigits(now.year));
}

}  // namespace quorvex
