/*
 * Gives the shared suite what it needs to test an area of single-message files: Build writes the
 * area, Make supplies the base that opens it, and the other functions judge the files from their
 * raw bytes. FileName ties these together, since a zero-based index means the same file in Build
 * and in each check. Attributes and changes are read at fixed header offsets without the base, so
 * an error shared by its reading and writing still shows.
 */
#pragma once
// The *.MSG format for the tests every format passes: one 'N.msg' file per
// message, laid out byte by byte, with numbers missing between them. Only the
// first file ends in a NUL: the husky library writes none, and a mark adds
// none.

#include <memory>
#include <string>
#include <vector>

#include "base_suite.h"
#include "msgbase/msg/fido_msg_base.h"
#include "support/fixtures.h"

namespace quorvex::testing {

struct MsgFormat {
  static constexpr const char* kName = "Msg";
  static constexpr bool kFilePerMessage = true;
  static constexpr bool kPeeksNames = false;

  // Message i gets the number 1 + i + i / 2 (FileName): 1, 2, 4, 5, 7, ...
  static std::string Build(const TempDir& dir, const std::vector<SuiteMessage>& messages) {
    for (std::size_t i = 0; i < messages.size(); ++i) {
      MsgFile file;
      file.from = messages[i].from;
      file.to = messages[i].to;
      file.subject = messages[i].subject;
      file.date = "23 Dec 26  12:00:00";
      file.origNet = file.destNet = 5020;
      file.origNode = file.destNode = 1;
      // Private and Local together: 0x0001 | 0x0100 in the table of AttributeBit.
      file.attribute = 0x0101;
      file.text = messages[i].text;
      file.terminated = i == 0;
      WriteFile(dir / FileName(i), BuildMsgFile(file));
    }
    // The directory itself is the area, so its path is what gets opened.
    return dir.path();
  }

  static std::unique_ptr<MessageBase> Make(const Profile& profile) { return std::make_unique<FidoMsgBase>(profile); }

  static std::uint32_t AttributeBit(MessageAttribute attribute) {
    static constexpr std::pair<MessageAttribute, std::uint32_t> kBits[] = {
        {MessageAttribute::Private, 0x0001},         {MessageAttribute::Crash, 0x0002},
        {MessageAttribute::Received, 0x0004},        {MessageAttribute::Sent, 0x0008},
        {MessageAttribute::FileAttached, 0x0010},    {MessageAttribute::InTransit, 0x0020},
        {MessageAttribute::Orphan, 0x0040},          {MessageAttribute::KillSent, 0x0080},
        {MessageAttribute::Local, 0x0100},           {MessageAttribute::HoldForPickup, 0x0200},
        {MessageAttribute::FileRequest, 0x0800},     {MessageAttribute::ReturnReceiptRequest, 0x1000},
        {MessageAttribute::IsReturnReceipt, 0x2000}, {MessageAttribute::AuditRequest, 0x4000},
        {MessageAttribute::FileUpdateRequest, 0x8000},
    };
    return BitOf(kBits, attribute);
  }
  // index counts from 0 as in Build; the 16-bit word is widened so that it compares with the
  // result of AttributeBit.
  static std::uint32_t StoredAttributes(const AreaFiles& files, std::size_t index) {
    return GetLe16(files.at(FileName(index)), kMsgAttributeOffset);
  }

  // The integer division skips a number after every second message, which leaves the multiples of
  // three free: index 5 gives 1 + 5 + 2 = 8, index 6 gives 1 + 6 + 3 = 10.
  static std::string FileName(std::size_t index) { return std::to_string(1 + index + index / 2) + ".msg"; }

  static void ExpectOnlySubjectChanged(const AreaFiles& before, const AreaFiles& after, std::size_t index) {
    const std::string marked = FileName(index);
    // Equal counts, with every old name found again below, mean that no file was added, removed or
    // renamed.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
      ASSERT_TRUE(after.contains(name)) << name;
      std::string expected = bytes;
      if (name == marked) {
        // Taking the field from the new file allows any change inside it, also behind the NUL; a
        // change elsewhere, or another file length, still fails the comparison.
        expected.replace(kMsgSubjectOffset, kMsgSubjectSize, after.at(name), kMsgSubjectOffset, kMsgSubjectSize);
      }
      EXPECT_EQ(after.at(name), expected) << name;
    }
  }
};

}  // namespace quorvex::testing
