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

  // Message i gets the number 1 + i + i / 2: 1, 2, 4, 5, 7, ...
  static std::string Build(const TempDir& dir, const std::vector<SuiteMessage>& messages) {
    for (std::size_t i = 0; i < messages.size(); ++i) {
      MsgFile file;
      file.from = messages[i].from;
      file.to = messages[i].to;
      file.subject = messages[i].subject;
      file.date = "23 Dec 26  12:00:00";
      file.origNet = file.destNet = 5020;
      file.origNode = file.destNode = 1;
      file.attribute = 0x0101;
      file.text = messages[i].text;
      file.terminated = i == 0;
      WriteFile(dir / (std::to_string(1 + i + i / 2) + ".msg"), BuildMsgFile(file));
    }
    return dir.path();
  }

  static std::unique_ptr<MessageBase> Make(const Profile& profile) { return std::make_unique<FidoMsgBase>(profile); }

  static void ExpectOnlySubjectChanged(const AreaFiles& before, const AreaFiles& after, std::size_t index) {
    const std::string marked = std::to_string(1 + index + index / 2) + ".msg";
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
      ASSERT_TRUE(after.contains(name)) << name;
      std::string expected = bytes;
      if (name == marked) {
        expected.replace(kMsgSubjectOffset, kMsgSubjectSize, after.at(name), kMsgSubjectOffset, kMsgSubjectSize);
      }
      EXPECT_EQ(after.at(name), expected) << name;
    }
  }
};

}  // namespace quorvex::testing
