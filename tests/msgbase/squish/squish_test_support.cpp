/*
 * Builds the fixtures for the Squish tests: messages filled in from plain strings, and an area in
 * which their frames lie between free ones.
 */
#include "squish_test_support.h"

namespace quorvex::testing {

SquishFixtureMessage StoredMessage(std::string from, std::string to, std::string subject, std::string lines) {
  SquishFixtureMessage m;
  m.from = std::move(from);
  m.to = std::move(to);
  m.subject = std::move(subject);
  // The length 26 counts the closing NUL, which a bare literal would lose; the text gets its own
  // NUL explicitly below.
  m.control = std::string("\x01MSGID: 2:5020/1 6a0f0001\0", 26);
  m.text = std::move(lines) + std::string(1, '\0');
  return m;
}

SquishFixture ThreeMessages() {
  SquishFixture fixture;
  fixture.messages = {
      StoredMessage("Vasya Pupkin", "All", "Hello", "Hello, all.\r"),
      StoredMessage("FastEcho", "SysOp", "Area database update information", "Created RU.ONE 2:5020/52\r"),
      StoredMessage("Last Writer", "All", "The end", "Bye.\r"),
  };
  fixture.frames = {SquishFixtureFrame::Message(0), SquishFixtureFrame::Free(40), SquishFixtureFrame::Message(1),
                    SquishFixtureFrame::Free(1000), SquishFixtureFrame::Message(2)};
  return fixture;
}

}  // namespace quorvex::testing
