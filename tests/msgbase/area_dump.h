#pragma once
// Console-free inspection of an area for tests: every message with its
// header, addresses, date, attributes and text lines as one string.

#include <string>

#include "msgbase/message_base.h"

namespace quorvex::testing {

// Every attribute there is, in the order of their values.
inline constexpr MessageAttribute kEveryAttribute[] = {
    MessageAttribute::Private,         MessageAttribute::Crash,        MessageAttribute::Received,
    MessageAttribute::Sent,            MessageAttribute::FileAttached, MessageAttribute::InTransit,
    MessageAttribute::Orphan,          MessageAttribute::KillSent,     MessageAttribute::Local,
    MessageAttribute::HoldForPickup,   MessageAttribute::FileRequest,  MessageAttribute::ReturnReceiptRequest,
    MessageAttribute::IsReturnReceipt, MessageAttribute::AuditRequest, MessageAttribute::FileUpdateRequest,
    MessageAttribute::Scanned,
};

// The whole text of the open message; the text position is kept.
std::string TextOf(MessageBase& base);
// The open message.
std::string DescribeMessage(MessageBase& base);
// Walks the area from its first message, opening each; a message that does
// not open shows its error code.
std::string DescribeArea(MessageBase& base);

}  // namespace quorvex::testing
