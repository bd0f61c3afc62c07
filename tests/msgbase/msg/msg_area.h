/*
 * Writes message files into a directory, opens it as an area and takes over the steps tests
 * repeat. Files must be put there before the open, which lists the numbers.
 */
#pragma once
// A *.MSG area in a scratch directory, opened through the base under test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "msg_test_support.h"
#include "msgbase/msg/fido_msg_base.h"
#include "support/test_support.h"

namespace quorvex::testing {

class MsgArea : public ::testing::Test {
 protected:
  std::string Put(const std::string& name, const MsgFile& message) {
    const std::string bytes = BuildMsgFile(message);
    WriteFile(dir_ / name, bytes);
    return bytes;
  }
  void Open(const Profile& profile = Profile::os2) {
    // Replacing an earlier base releases its lock, so a test can open the area again.
    base_ = std::make_unique<FidoMsgBase>(profile);
    ASSERT_TRUE(base_->OpenArea(dir_.path()));
  }
  bool OpenNumber(std::int32_t number) {
    // A missing number is not replaced by the next one; the open fails.
    base_->SeekUid(number);
    return base_->OpenMessage();
  }
  std::vector<std::int32_t> Walk() {
    std::vector<std::int32_t> numbers;
    for (base_->SeekMessage(1); base_->HasCurrent(); base_->NextMessage()) numbers.push_back(base_->CurrentNumber());
    return numbers;
  }

  // Declared first, so it outlives the base.
  TempDir dir_;
  std::unique_ptr<FidoMsgBase> base_;
};

}  // namespace quorvex::testing
