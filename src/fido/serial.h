#pragma once
// Serials for message identifiers and packet names: the clock packed into 32
// bits with the hundredths in the low 7 bits; a generator never hands out
// the same serial twice in a row (it waits for the clock to move on).

#include <cstdint>

#include "fido/short_string.h"

namespace quorvex {

class SerialGenerator {
 public:
  std::uint32_t NextValue();
  // Eight lower-case hexadecimal digits.
  ShortString Next();

 private:
  std::uint32_t last_ = 0;
};

// The clock value of a serial before the wait, for tests of the formula.
std::uint32_t SerialFromClock(int year, int month, int day, int hour, int minute, int second, int hundredths);
ShortString HexLongLower(std::uint32_t n);

// The run-wide generator of the message bases' MSGID serials.
ShortString NewMsgIdSerial();

}  // namespace quorvex
