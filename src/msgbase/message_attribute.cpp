/*
 * Maps one generic attribute to the header bit of a storage format through a constant table with a
 * column per format. A lookup finds the row by exact value, then picks the column; 0 stands for
 * "not held" throughout, which the bit helpers in the header take as a refusal.
 */
#include "msgbase/message_attribute.h"

namespace quorvex {

namespace {

// A 0 in a format's column means that the format cannot hold the attribute. The columns differ:
// FileRequest is 0x0400 as a generic value, 0x0800 in *.MSG and Squish, and 0x1000 in JAM.
struct AttributeRow {
  MessageAttribute attribute;
  std::uint32_t fidoMsg;
  std::uint32_t squish;
  std::uint32_t jam;
};

// The generic values are dense; the *.MSG and Squish words leave 0x0400 free.
constexpr AttributeRow kAttributeRows[] = {
    {MessageAttribute::Private, 0x0001, 0x0001, 0x00000004},
    {MessageAttribute::Crash, 0x0002, 0x0002, 0x00000100},
    {MessageAttribute::Received, 0x0004, 0x0004, 0x00000008},
    {MessageAttribute::Sent, 0x0008, 0x0008, 0x00000010},
    {MessageAttribute::FileAttached, 0x0010, 0x0010, 0x00002000},
    {MessageAttribute::InTransit, 0x0020, 0x0020, 0x00000002},
    {MessageAttribute::Orphan, 0x0040, 0x0040, 0x00040000},
    {MessageAttribute::KillSent, 0x0080, 0x0080, 0x00000020},
    {MessageAttribute::Local, 0x0100, 0x0100, 0x00000001},
    {MessageAttribute::HoldForPickup, 0x0200, 0x0200, 0x00000080},
    {MessageAttribute::FileRequest, 0x0800, 0x0800, 0x00001000},
    {MessageAttribute::ReturnReceiptRequest, 0x1000, 0x1000, 0x00010000},
    {MessageAttribute::IsReturnReceipt, 0x2000, 0, 0},
    {MessageAttribute::AuditRequest, 0x4000, 0x4000, 0x00020000},
    {MessageAttribute::FileUpdateRequest, 0x8000, 0, 0},
    {MessageAttribute::Scanned, 0, 0x00010000, 0},
};

std::uint32_t BitsOfFormat(const AttributeRow& row, AttributeFormat format) {
  switch (format) {
    case AttributeFormat::FidoMsg: return row.fidoMsg;
    case AttributeFormat::Squish: return row.squish;
    case AttributeFormat::Jam: return row.jam;
  }
  return 0;
}

}  // namespace

std::uint32_t TranslateAttribute(MessageAttribute attribute, AttributeFormat format, const Profile& profile) {
  if (attribute == MessageAttribute::Scanned && !profile.hasScannedAttribute) return 0;
  // Compared whole, not bit by bit: Private and Crash combined (0x0003) match no row and give 0.
  for (const AttributeRow& row : kAttributeRows) {
    if (row.attribute == attribute) return BitsOfFormat(row, format);
  }
  return 0;
}

}  // namespace quorvex
