#pragma once
// A message base without storage: one open message whose text lives only in
// memory, for the operations that every format shares (text lines, kludges,
// addresses, area flags). Every format operation answers as for an empty,
// closed area.

#include <string>
#include <string_view>

#include "fido/profile.h"
#include "msgbase/message_base.h"

namespace quorvex::testing {

class MemoryMessage : public MessageBase {
 public:
  // No message is open.
  MemoryMessage() : MessageBase(Profile::os2) {}
  // The open message holds the text; the text position is 0.
  explicit MemoryMessage(std::string_view text);

  // The whole text; the text position is kept.
  std::string Text();

  bool OpenArea(std::string_view) override { return false; }
  bool CreateArea(std::string_view) override { return false; }
  bool CloseArea() override { return true; }
  bool SyncArea() override { return true; }
  bool MessageExists(std::int32_t) override { return false; }
  std::int32_t CurrentUid() override { return 0; }
  void SeekUid(std::int32_t) override {}
  bool OpenMessage() override { return false; }
  bool CloseMessage() override { return false; }
  std::int32_t HighestNumber() const override { return 0; }
  std::int32_t MessageCount() const override { return 0; }
  MessageNames Names() const override { return {}; }
  void SetFrom(std::string_view) override {}
  void SetTo(std::string_view) override {}
  void SetSubject(std::string_view) override {}
  bool TestAttribute(MessageAttribute) const override { return false; }
  void SetAttribute(MessageAttribute, bool) override {}
  void GetDateWritten(TimeStamp&) const override {}
  void GetDateArrived(TimeStamp&) const override {}
  void SetDateWritten(const TimeStamp&) override {}
  void SetDateArrived(const TimeStamp&) override {}
  bool WriteMessage() override { return false; }
  bool WriteSubject() override { return false; }
  std::uint32_t WriteFailureCode() const override { return 0; }
  std::uint32_t TextFailureCode() const override { return 0; }
  bool CreateMessage() override { return false; }
  bool DeleteMessage() override { return false; }
  std::int32_t GetLastRead(std::int32_t) override { return 0; }
  void SetLastRead(std::int32_t, std::int32_t) override {}
};

}  // namespace quorvex::testing
