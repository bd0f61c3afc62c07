#include "msgbase/message_base.h"

#include <algorithm>

#include "fido/stream_factories.h"

namespace quorvex {

MessageBase::MessageBase(const Profile& profile) : profile_(profile) {}

MessageBase::~MessageBase() = default;

void MessageBase::SeekMessage(std::int32_t number) {
  // No format has a message below 1; starting there tests no number twice.
  currentNumber_ = std::max(number, 1) - 1;
  NextMessage();
}

void MessageBase::NextMessage() {
  const std::int64_t highest = HighestNumber();
  for (std::int64_t number = std::int64_t{currentNumber_} + 1;; ++number) {
    if (number > highest) {
      currentNumber_ = 0;
      return;
    }
    if (MessageExists(static_cast<std::int32_t>(number))) {
      currentNumber_ = static_cast<std::int32_t>(number);
      return;
    }
  }
}

void MessageBase::PrevMessage() {
  // Above the highest number nothing exists; the walk down starts there.
  const std::int64_t above = std::int64_t{HighestNumber()} + 1;
  for (std::int64_t number = std::min<std::int64_t>(currentNumber_, above) - 1; number >= 1; --number) {
    if (MessageExists(static_cast<std::int32_t>(number))) {
      currentNumber_ = static_cast<std::int32_t>(number);
      return;
    }
  }
  currentNumber_ = 0;
}

bool MessageBase::EndOfText() {
  if (!text_) return true;
  const std::int32_t position = text_->GetPos();
  return position < 0 || position >= text_->GetSize();
}

void MessageBase::SetTextPos(std::int32_t position) {
  if (text_) text_->Seek(position);
}

std::int32_t MessageBase::GetTextPos() { return text_ ? text_->GetPos() : 0; }

std::int32_t MessageBase::GetTextSize() { return text_ ? text_->GetSize() : 0; }

void MessageBase::TruncateText() {
  if (text_) text_->Truncate();
}

std::int32_t MessageBase::ReadText(void* buffer, std::uint16_t count) {
  return text_ ? text_->Read(buffer, count) : 0;
}

void MessageBase::WriteText(const void* buffer, std::uint16_t count) {
  if (text_) text_->Write(buffer, count);
}

void MessageBase::SetAreaFlag(std::uint32_t mask, bool on) {
  areaFlags_ = on ? (areaFlags_ | mask) : (areaFlags_ & ~mask);
}

bool MessageBase::StartText() {
  text_ = NewMemoryStream();
  return text_ != nullptr;
}

std::string MessageBase::WholeText() {
  std::string text;
  if (!text_) return text;
  text.resize(static_cast<std::size_t>(std::max(text_->GetSize(), 0)));
  text_->Seek(0);
  text.resize(static_cast<std::size_t>(std::max(text_->Read(text.data(), static_cast<std::int32_t>(text.size())), 0)));
  return text;
}

void MessageBase::ReplaceWholeText(std::string_view text) {
  if (!text_) return;
  text_->Seek(0);
  text_->Truncate();
  text_->Write(text.data(), static_cast<std::int32_t>(text.size()));
}

}  // namespace quorvex
