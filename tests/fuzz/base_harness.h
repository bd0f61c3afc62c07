#pragma once
// What the message base harnesses share: the build an input names, damaged
// values for the fields of laid-out areas, an open message read whole as
// the report scanner and its readers read it, the walk over an area, and
// the run of the Squish and JAM harnesses with the checks it makes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fido/profile.h"
#include "fuzz_support.h"
#include "msgbase/message_base.h"
#include "support/console_capture.h"
#include "support/fault_environment.h"
#include "support/test_clock.h"
#include "support/test_support.h"

namespace quorvex::fuzzing {

// The build of the low two bits: OS/2, Win32, DOS, OS/2.
const Profile& ProfileOf(std::uint8_t bits);

// A value for a damaged field, from the kinds of damage that matter: zero,
// one of the offsets of records in the file, around the end of the file,
// all ones or the highest signed numbers, near the value it had, small,
// anything, a bit flipped.
std::uint32_t DamagedValue(std::uint32_t raw, std::uint32_t old, const std::vector<std::uint32_t>& offsets,
                           std::size_t fileSize);

std::string WholeTextOf(MessageBase& base);
// The lines of a text by the rules every base reads them with.
std::vector<std::string> LinesOf(std::string_view text);
// Every header field and every line of the open message.
void ReadMessage(MessageBase& base, FidoAddress& origin, FidoAddress& destination);
// The numbers the walk visits, which ascend; at most limit of them, so a walk
// that does not end is caught.
std::vector<std::int32_t> WalkNumbers(MessageBase& base, std::size_t limit);

// Every file of the directory by name.
using DirectoryBytes = std::map<std::string, std::string>;
DirectoryBytes ReadDirectory(const testing::TempDir& dir);

// One input's run on the area "area" of the scratch directory, whose files
// the harness has written: open, walk, open and read every message, the
// steps of the input (RunSteps), close, open and walk again.
class AreaRun {
 public:
  AreaRun(char letter, std::uint8_t control, const testing::TempDir& scratch);
  virtual ~AreaRun();
  AreaRun(const AreaRun&) = delete;
  AreaRun& operator=(const AreaRun&) = delete;

  // bit 3 of control: a netmail area, whose addresses are written back too.
  void Go(InputReader& in);

 protected:
  // The records of the index file as it is now, which the walk stays within.
  virtual std::size_t IndexRecords() const = 0;
  // Whether the files as they were written may refuse to open.
  virtual bool MayRefuse() const = 0;
  // The open message holds what the files hold for it.
  virtual void CheckAgainstFiles() = 0;
  // Around a write or a delete that succeeds.
  virtual void BeforeChange() {}
  virtual void AfterChange() {}
  // Whether a write that succeeds must leave every other message as it was
  // read (not where damaged frames may overlap).
  virtual bool KeepsOthers() const { return true; }
  // Whether a write may land past a file's end, behind room that damaged
  // records claim there, and so grow a file by more than it writes.
  virtual bool SkipsClaimedRoom() const { return false; }
  // A message the build does not number although its index has a record for
  // it (past a stale count), so it cannot be read back.
  virtual bool Hidden(std::int32_t) { return false; }
  // The text of a written message read back, against the text it was written with.
  virtual void CheckReadBack(const std::string& written, const std::string& read) = 0;
  // After a delete that succeeded.
  virtual void CheckDeleted(std::int32_t countBefore) = 0;

  MessageBase& base() { return *base_; }
  const Profile& profile() const { return profile_; }
  bool netmail() const { return netmail_; }
  const testing::TempDir& scratch() const { return scratch_; }
  std::string File(std::string_view extension) const {
    return testing::ReadFile(scratch_ / ("area." + std::string(extension)));
  }
  // The text of the message opened again.
  std::string Reopen(std::int32_t number);

 private:
  std::string AreaSpec() const;
  void ReadEveryMessage();
  void RunSteps(InputReader& in);
  void WriteBack(std::int32_t number, bool edit, InputReader& in);
  void Create(InputReader& in);
  // A write or a delete; one that fails leaves the files as they were. One
  // that succeeds wrote no more than limit bytes, and grew the files by no
  // more, where the format never skips room.
  bool Change(const std::function<bool()>& change, std::uintmax_t limit);
  void WriteAndReadBack();
  void MarkAndReadBack();
  // Every message read so far but the one written reads as it did.
  void CheckOthers(std::int32_t written);
  void Delete(std::int32_t number);

  struct ReadMessageText {
    ShortString subject;
    std::string text;
  };

  const char letter_;
  const Profile& profile_;
  const bool netmail_;
  const testing::TempDir& scratch_;
  testing::FaultEnvironment files_;  // counts what the files are given
  std::unique_ptr<MessageBase> base_;
  std::vector<std::int32_t> readable_;
  std::map<std::int32_t, ReadMessageText> read_;
};

// One input of a message base harness: byte 0 is the control byte (AreaRun,
// and the format's own bits); lay writes the area's files into the emptied
// scratch directory from the rest, then a Run goes over them with the same
// reader.
using LayArea = void (*)(std::uint8_t control, InputReader& in, const testing::TempDir& scratch);
template <class Run>
void RunAreaInput(std::string_view input, LayArea lay) {
  if (input.empty()) return;
  const std::uint8_t control = static_cast<std::uint8_t>(input.front());
  InputReader in(input.substr(1));
  static const testing::TempDir scratch;
  EmptyDirectory(scratch.path());
  lay(control, in, scratch);
  testing::ConsoleCapture console;
  testing::TestClock clock{kClockStart};
  Run(control, scratch).Go(in);
}

}  // namespace quorvex::fuzzing
