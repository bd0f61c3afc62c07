#pragma once
// A JAM area laid out in a scratch directory, and a base opened on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base_suite.h"
#include "jam_layout.h"
#include "msgbase/jam/jam_base.h"

namespace quorvex::testing {

// A plain message of the robot 2:5020/1 to itself.
inline JamTestMessage PlainMessage(const std::string& subject, const std::string& text = "body\r") {
  return JamMessageOf("Robot", "SysOp", subject, "\x01MSGID: 2:5020/1 00000001\r" + text);
}

class JamAreaTest : public ::testing::Test {
 protected:
  // Closes the base first: its CloseArea would write over the new files.
  std::string Lay(const JamTestArea& area) {
    jam_.reset();
    files_ = LayOutJamArea(area);
    WriteJamFiles(base_, files_);
    return base_;
  }
  bool Open(const Profile& profile = Profile::os2) {
    jam_ = std::make_unique<JamBase>(profile);
    return jam_->OpenArea(base_);
  }
  // An area of this message alone, opened, and the message open.
  bool OpenAlone(const JamTestMessage& message) {
    JamTestArea area;
    area.messages = {message};
    Lay(area);
    return Open() && OpenNumber(1);
  }
  bool OpenNumber(std::int32_t number) {
    jam_->SeekUid(number);
    return jam_->OpenMessage();
  }
  std::vector<std::string> WalkSubjects() {
    std::vector<std::string> subjects;
    for (jam_->SeekMessage(1); jam_->HasCurrent(); jam_->NextMessage()) {
      subjects.push_back(jam_->OpenMessage() ? jam_->GetSubject().str() : "(does not open)");
    }
    return subjects;
  }
  std::string File(const char* extension) const { return ReadFile(base_ + extension); }

  TempDir dir_;
  const std::string base_ = dir_ / "reports";
  JamTestFiles files_;
  std::unique_ptr<JamBase> jam_;
};

}  // namespace quorvex::testing
