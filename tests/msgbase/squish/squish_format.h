#pragma once
// The Squish format for the tests every format passes: the messages in
// frames laid out byte by byte, a free frame among them and a stale index
// record past num_msg, as the husky library leaves them after a delete. The
// first text is stored with a NUL after it, as this system writes it, the
// others without, as the husky library writes them.

#include <memory>
#include <string>
#include <vector>

#include "base_suite.h"
#include "msg/msg_format.h"
#include "msgbase/squish/squish_base.h"
#include "squish/squish_chain_check.h"
#include "squish/squish_layout.h"

namespace quorvex::testing {

struct SquishFormat {
  static constexpr const char* kName = "Squish";
  static constexpr bool kFilePerMessage = false;
  static constexpr bool kPeeksNames = true;

  static std::string Build(const TempDir& dir, const std::vector<SuiteMessage>& messages) {
    SquishFixture fixture;
    for (std::size_t i = 0; i < messages.size(); ++i) {
      SquishFixtureMessage m;
      m.from = messages[i].from;
      m.to = messages[i].to;
      m.subject = messages[i].subject;
      SplitKludges(messages[i].text, m.control, m.text);
      if (i == 0) m.text.push_back('\0');
      fixture.messages.push_back(m);
      fixture.frames.push_back(SquishFixtureFrame::Message(i));
      if (i == 1) fixture.frames.push_back(SquishFixtureFrame::Free(300));
    }
    fixture.staleRecords = 1;
    const SquishFixtureFiles files = LayOutSquishArea(fixture);
    EXPECT_EQ(SquishChainFaults(files.sqd, files.sqi), "");
    WriteSquishArea(dir / "area", files);
    return dir / "area";
  }

  static std::unique_ptr<MessageBase> Make(const Profile& profile) { return std::make_unique<SquishBase>(profile); }

  // The word of *.MSG, without the bits that Squish gives other meanings,
  // and Scanned in the high word.
  static std::uint32_t AttributeBit(MessageAttribute attribute) {
    switch (attribute) {
      case MessageAttribute::IsReturnReceipt:
      case MessageAttribute::FileUpdateRequest: return 0;
      case MessageAttribute::Scanned: return 0x00010000;
      default: return MsgFormat::AttributeBit(attribute);
    }
  }
  static std::uint32_t StoredAttributes(const AreaFiles& files, std::size_t index) {
    const std::size_t frame = GetLe32(files.at("area.sqi"), index * kIndexRecord + kIndexOfs);
    return GetLe32(files.at("area.sqd"), frame + kMsgAttr);
  }

  static void ExpectOnlySubjectChanged(const AreaFiles& before, const AreaFiles& after, std::size_t index) {
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.at("area.sqi"), before.at("area.sqi"));
    const std::size_t subject = GetLe32(before.at("area.sqi"), index * kIndexRecord + kIndexOfs) + kMsgSubj;
    std::string expected = before.at("area.sqd");
    expected.replace(subject, kMsgSubjSize, after.at("area.sqd"), subject, kMsgSubjSize);
    EXPECT_EQ(after.at("area.sqd"), expected);
  }

  // The leading kludge lines become the stored control information.
  static void SplitKludges(const std::string& text, std::string& control, std::string& body) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == '\x01') {
      const std::size_t cr = text.find('\r', at);
      control += text.substr(at, cr - at);
      at = cr + 1;
    }
    control.push_back('\0');
    body = text.substr(at);
  }
};

}  // namespace quorvex::testing
