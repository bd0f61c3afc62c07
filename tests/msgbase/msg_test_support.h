#pragma once
// Helpers of the message base tests: *.MSG files laid out byte by byte,
// a message with a given text to run the line operations on, and the
// standard stream factories put back after a test changed them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fido/profile.h"
#include "msgbase/fido_msg_base.h"
#include "support/fixtures.h"
#include "support/test_support.h"

namespace quorvex::testing {

// A report with a distinct value in every header field and a kludge line.
MsgFile SampleMsgFile();

// The whole text of the open message; the text position is kept.
std::string TextOf(MessageBase& base);

// An area in a temporary directory with message 1 open and holding text;
// the text position is 0.
class TextFixture {
 public:
  explicit TextFixture(std::string_view text, const Profile& profile = Profile::os2);
  FidoMsgBase& base() { return *base_; }
  std::string Text() { return TextOf(*base_); }

 private:
  TempDir dir_;
  std::unique_ptr<FidoMsgBase> base_;
};

// Puts the standard stream factories back when it goes.
class ScopedStreamFactories {
 public:
  ScopedStreamFactories();
  ~ScopedStreamFactories();
  ScopedStreamFactories(const ScopedStreamFactories&) = delete;
  ScopedStreamFactories& operator=(const ScopedStreamFactories&) = delete;
};

}  // namespace quorvex::testing
