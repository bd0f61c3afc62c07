#pragma once
// The JAM format for the tests every format passes: the area laid out byte by
// byte, with a deleted index record behind the first message and ActiveMsgs
// one lower than the records, as the husky library leaves a deletion, and no
// lastread file. A mark appends the report's new header and points its index
// record at it; the text stays.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base_suite.h"
#include "jam_layout.h"
#include "msgbase/jam/jam_base.h"

namespace quorvex::testing {

struct JamFormat {
  static constexpr const char* kName = "Jam";
  static constexpr bool kFilePerMessage = false;
  static constexpr bool kPeeksNames = true;

  static std::string Build(const TempDir& dir, const std::vector<SuiteMessage>& messages) {
    JamTestArea area;
    for (const SuiteMessage& m : messages) {
      area.messages.push_back(JamMessageOf(m.from, m.to, m.subject, m.text));
      if (area.messages.size() == 1) {
        area.messages.push_back(JamMessageOf("Somebody", "All", "Deleted", "\x01MSGID: 2:5020/1 6a0f00ff\rgone\r"));
        area.messages.back().deleted = true;
      }
    }
    WriteJamFiles(dir / "reports", LayOutJamArea(area));
    return dir / "reports";
  }

  static std::unique_ptr<MessageBase> Make(const Profile& profile) { return std::make_unique<JamBase>(profile); }

  static std::uint32_t AttributeBit(MessageAttribute attribute) {
    static constexpr std::pair<MessageAttribute, std::uint32_t> kBits[] = {
        {MessageAttribute::Private, 0x00000004},      {MessageAttribute::Crash, 0x00000100},
        {MessageAttribute::Received, 0x00000008},     {MessageAttribute::Sent, 0x00000010},
        {MessageAttribute::FileAttached, 0x00002000}, {MessageAttribute::InTransit, 0x00000002},
        {MessageAttribute::Orphan, 0x00040000},       {MessageAttribute::KillSent, 0x00000020},
        {MessageAttribute::Local, 0x00000001},        {MessageAttribute::HoldForPickup, 0x00000080},
        {MessageAttribute::FileRequest, 0x00001000},  {MessageAttribute::ReturnReceiptRequest, 0x00010000},
        {MessageAttribute::AuditRequest, 0x00020000},
    };
    return BitOf(kBits, attribute);
  }
  static std::uint32_t StoredAttributes(const AreaFiles& files, std::size_t index) {
    const std::uint32_t at = GetLe32(files.at("reports.jdx"), SlotOf(files.at("reports.jdx"), index) * 8 + 4);
    return DecodeStoredHeader(files.at("reports.jhr"), at).Field(kHdrAttribute);
  }

  // The index slot of the live message at index.
  static std::size_t SlotOf(const std::string& jdx, std::size_t index) {
    std::size_t slot = 0;
    for (std::size_t live = 0; slot * 8 < jdx.size(); ++slot) {
      if (GetLe32(jdx, slot * 8 + 4) != kNone && live++ == index) break;
    }
    return slot;
  }

  static void ExpectOnlySubjectChanged(const AreaFiles& before, const AreaFiles& after, std::size_t index) {
    ASSERT_EQ(after.size(), before.size());
    const std::string& oldJhr = before.at("reports.jhr");
    const std::string& newJhr = after.at("reports.jhr");
    const std::string& oldJdx = before.at("reports.jdx");
    ASSERT_GT(newJhr.size(), oldJhr.size());
    EXPECT_EQ(after.at("reports.jdt"), before.at("reports.jdt"));

    // Every record keeps its place, the deleted one too; the report's points
    // at its new header.
    const std::size_t slot = SlotOf(oldJdx, index);
    const std::uint32_t oldHeaderAt = GetLe32(oldJdx, slot * 8 + 4);
    std::string expectedJdx = oldJdx, newHeaderAt;
    PutLe32(newHeaderAt, static_cast<std::uint32_t>(oldJhr.size()));
    expectedJdx.replace(slot * 8 + 4, 4, newHeaderAt);
    EXPECT_EQ(after.at("reports.jdx"), expectedJdx);

    // The base header counts the write; every old header stays.
    std::string expectedStart = oldJhr;
    expectedStart.replace(kBaseModCounter, 4, newJhr.substr(kBaseModCounter, 4));
    EXPECT_EQ(GetLe32(newJhr, kBaseModCounter), GetLe32(oldJhr, kBaseModCounter) + 1);
    EXPECT_EQ(newJhr.substr(0, oldJhr.size()), expectedStart);

    // The new header is the old one with a longer SUBJECT, its text where it was.
    const JamStoredMessage old = DecodeStoredHeader(oldJhr, oldHeaderAt);
    const JamStoredMessage marked = DecodeStoredHeader(newJhr, oldJhr.size());
    EXPECT_EQ(newJhr.size(), oldJhr.size() + kFixedHeaderSize + marked.Field(kHdrSubfieldLen));
    for (std::size_t field = 0; field < kFixedHeaderSize; field += 4) {
      if (field == kHdrSubfieldLen) continue;
      EXPECT_EQ(marked.Field(field), old.Field(field)) << "header field at " << field;
    }
    ASSERT_EQ(marked.subfields.size(), old.subfields.size());
    for (std::size_t i = 0; i < old.subfields.size(); ++i) {
      if (old.subfields[i].id == kSubject) {
        EXPECT_EQ(marked.subfields[i].id, kSubject);
        EXPECT_TRUE(marked.subfields[i].data.starts_with(old.subfields[i].data));
        EXPECT_GT(marked.subfields[i].data.size(), old.subfields[i].data.size());
      } else {
        EXPECT_EQ(marked.subfields[i], old.subfields[i]);
      }
    }
  }
};

}  // namespace quorvex::testing
