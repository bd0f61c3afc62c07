/*
 * Implements the walk over message numbers and the in-memory text that the storage formats share.
 * The walk asks the format which numbers exist and keeps the current one, with 0 for none. Text
 * access goes through one accessor that reads a deferred text on first use, so formats can open a
 * message by its header alone. With no message open, text calls do nothing or answer empty values.
 */
#include "msgbase/message_base.h"

#include <algorithm>

#include "fido/memory_stream.h"

namespace quorvex {

MessageBase::MessageBase(const Profile& profile) : profile_(profile) {}

MessageBase::~MessageBase() = default;

// Lands on the number itself when it exists, else on the next one above: 5 searches from 4
// upwards.
void MessageBase::SeekMessage(std::int32_t number) {
  // No format has a message below 1; starting there tests no number twice.
  currentNumber_ = NumberAfter(std::max(number, 1) - 1);
}

void MessageBase::NextMessage() { currentNumber_ = NumberAfter(currentNumber_); }

void MessageBase::SkipRejected(const NameTest& test) {
  for (MessageNames names; HasCurrent() && PeekNames(names) && !test.MayBeWanted(names);) NextMessage();
}

std::int32_t MessageBase::NumberAfter(std::int32_t number) {
  const std::int64_t highest = HighestNumber();
  // Counted in 64 bits, so the step past a highest number of 2147483647 ends the loop instead of
  // overflowing.
  for (std::int64_t next = std::max<std::int64_t>(std::int64_t{number} + 1, LowestNumber()); next <= highest; ++next) {
    if (MessageExists(static_cast<std::int32_t>(next))) return static_cast<std::int32_t>(next);
  }
  return 0;
}

void MessageBase::PrevMessage() {
  // Above the highest number nothing exists; the walk down starts there.
  const std::int64_t above = std::int64_t{HighestNumber()} + 1;
  // With no current message the count starts at -1, so the loop never runs and the current number
  // stays 0.
  for (std::int64_t number = std::min<std::int64_t>(currentNumber_, above) - 1; number >= 1; --number) {
    if (MessageExists(static_cast<std::int32_t>(number))) {
      currentNumber_ = static_cast<std::int32_t>(number);
      return;
    }
  }
  currentNumber_ = 0;
}

bool MessageBase::EndOfText() {
  DataStream* text = Text();
  if (!text) return true;
  const std::int64_t position = text->GetPos();
  return position < 0 || position >= text->GetSize();
}

void MessageBase::SetTextPos(std::int32_t position) {
  if (DataStream* text = Text()) text->Seek(position);
}

// A text is never larger than 32 bits hold, nor is a position set through
// SetTextPos.
std::int32_t MessageBase::GetTextPos() {
  DataStream* text = Text();
  return text ? static_cast<std::int32_t>(text->GetPos()) : 0;
}

std::int32_t MessageBase::GetTextSize() {
  DataStream* text = Text();
  return text ? static_cast<std::int32_t>(text->GetSize()) : 0;
}

void MessageBase::TruncateText() {
  if (DataStream* text = Text()) text->Truncate();
}

std::int32_t MessageBase::ReadText(void* buffer, std::uint16_t count) {
  DataStream* text = Text();
  return text ? text->Read(buffer, count) : 0;
}

void MessageBase::WriteText(const void* buffer, std::uint16_t count) {
  if (DataStream* text = Text()) text->Write(buffer, count);
}

// Text() has to come first: until a deferred text is read, textWhole_ still holds its initial
// true.
bool MessageBase::TextReadWhole() { return Text() != nullptr && textWhole_; }

DataStream* MessageBase::Text() {
  if (textDeferred_) {
    // Cleared before the read, so the text is read once even when that read fails. A failed read
    // still leaves a stream, perhaps empty or partial, with textWhole_ false to mark it.
    textDeferred_ = false;
    text_ = std::make_unique<MemoryStream>();
    textWhole_ = ReadDeferredText(*text_);
    if (!textWhole_) Fail(TextFailureCode());
    text_->Seek(0);
  }
  return text_.get();
}

bool MessageBase::ReadDeferredText(DataStream&) { return true; }

void MessageBase::SetAreaFlag(std::uint32_t mask, bool on) {
  areaFlags_ = on ? (areaFlags_ | mask) : (areaFlags_ & ~mask);
}

void MessageBase::StartText() {
  EndText();
  text_ = std::make_unique<MemoryStream>();
  textOpen_ = true;
}

std::string MessageBase::WholeText() {
  std::string whole;
  DataStream* text = Text();
  if (!text) return whole;
  whole.resize(static_cast<std::size_t>(std::max<std::int64_t>(text->GetSize(), 0)));
  text->Seek(0);
  // Cut to the bytes really read, so a short read leaves no padding of zeros at the end.
  whole.resize(static_cast<std::size_t>(std::max(text->Read(whole.data(), static_cast<std::int32_t>(whole.size())), 0)));
  return whole;
}

void MessageBase::ReplaceWholeText(std::string_view whole) {
  DataStream* text = Text();
  if (!text) return;
  text->Seek(0);
  // Truncating at position 0 empties the stream; otherwise a shorter replacement would keep the
  // tail of the old text.
  text->Truncate();
  text->Write(whole.data(), static_cast<std::int32_t>(whole.size()));
}

}  // namespace quorvex
