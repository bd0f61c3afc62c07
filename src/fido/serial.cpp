/*
 * Packs the clock into a serial and, while that equals the generator's last one, waits for the
 * next hundredth and reads the clock again. Each generator knows only its own last value, so two
 * of them can give the same serial.
 */
#include "fido/serial.h"

#include "fido/text.h"
#include "platform/environment.h"

namespace quorvex {

namespace {

SerialGenerator msgIdSerials;

}  // namespace

// The year factor is 355, not 365, and the sum wraps at 32 bits.
std::uint32_t SerialFromClock(int year, int month, int day, int hour, int minute, int second, int hundredths) {
  // Unsigned, so that the wrap is well defined.
  const auto u = [](int value) { return static_cast<std::uint32_t>(value); };
  const std::uint32_t seconds = (u(year) + 10u) * 355u * 86400u + u(month) * 30u * 86400u + u(day) * 86400u +
                                u(hour) * 3600u + u(minute) * 60u + u(second);
  // The shift drops the top 7 bits of the seconds; hundredths up to 99 fit the space freed.
  return (seconds << 7) | (u(hundredths) & 0x7Fu);
}

std::uint32_t SerialGenerator::NextValue() {
  platform::Environment& clock = platform::CurrentEnvironment();
  for (;;) {
    const platform::ClockReading now = clock.Now();
    const std::uint32_t serial =
        SerialFromClock(now.year, now.month, now.day, now.hour, now.minute, now.second, now.hundredths);
    if (serial != last_) return last_ = serial;
    clock.AwaitNextHundredth();
  }
}

ShortString SerialGenerator::Next() { return HexLongLower(NextValue()); }

ShortString HexLongLower(std::uint32_t n) { return LowerCase(HexLong(n)); }

ShortString NewMsgIdSerial() { return msgIdSerials.Next(); }

}  // namespace quorvex
