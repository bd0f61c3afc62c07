#pragma once
// A Squish area: a data file (path + "SQD") that holds the base header and
// every message in a frame, an index file ("SQI") with one record per
// message number, and an optional lastread file ("SQL"). While the area is
// open, byte 0 of the data file carries the tossers' lock.
//
// An open message shows its control information as the kludge lines at the
// head of its text. A write puts the message back in its frame when the
// frame is large enough, and otherwise into the first free frame that is,
// or at the end of the file; it keeps its place in the message chain and its
// index record either way.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fido/short_string.h"
#include "msgbase/message_base.h"
#include "msgbase/squish/squish_chains.h"
#include "msgbase/squish/squish_codes.h"
#include "msgbase/squish/squish_files.h"
#include "msgbase/squish/squish_records.h"
#include "msgbase/squish/squish_write_steps.h"

namespace quorvex {

class SquishBase : public MessageBase {
 public:
  explicit SquishBase(const Profile& profile);
  ~SquishBase() override;

  bool OpenArea(std::string_view path) override;
  bool CreateArea(std::string_view path) override;
  // False, with kSquishFrameFailed, when the base header could not be written back.
  bool CloseArea() override;
  bool SyncArea() override { return files_.Sync(); }
  // Numbers 1 to num_msg that have an index record.
  bool MessageExists(std::int32_t number) override;
  std::int32_t CurrentUid() override;
  void SeekUid(std::int32_t uid) override;
  bool OpenMessage() override;
  // The names in the window, where a walk over the area reads every message header anyway.
  bool PeekNames(MessageNames& names) override;
  // One pass over the index records from the current message on.
  void SkipRejected(const NameTest& test) override;
  bool CloseMessage() override;
  std::int32_t HighestNumber() const override { return ExistingCount(); }
  std::int32_t MessageCount() const override { return ExistingCount(); }

  MessageNames Names() const override;
  void SetFrom(std::string_view name) override;
  void SetTo(std::string_view name) override;
  void SetSubject(std::string_view subject) override;

  bool TestAttribute(MessageAttribute attribute) const override;
  void SetAttribute(MessageAttribute attribute, bool on) override;
  void GetDateWritten(TimeStamp& date) const override;
  void GetDateArrived(TimeStamp& date) const override;
  void SetDateWritten(const TimeStamp& date) override;
  void SetDateArrived(const TimeStamp& date) override;
  bool WriteMessage() override;
  // subj in place; the frame, both chains and the index stay.
  bool WriteSubject() override;
  std::uint32_t WriteFailureCode() const override { return kSquishFrameFailed; }
  std::uint32_t TextFailureCode() const override { return kSquishFrameFailed; }

  bool CreateMessage() override;
  bool DeleteMessage() override;
  std::int32_t GetLastRead(std::int32_t user) override;
  void SetLastRead(std::int32_t user, std::int32_t value) override;

 private:
  using Placed = SquishFiles::Placed;
  using FrameSet = SquishWriteSteps::FrameSet;
  // The stored form of the open message, split from its text.
  struct StoredMessage {
    std::string control;  // its NUL included
    std::string body;
    std::uint32_t msgLength = 0;
  };
  // Where a message that leaves its frame (or has none yet) goes, and the
  // chain edits that take it there.
  struct OtherFramePlan {
    SquishFrameHeader frame;
    std::uint32_t target = 0;
    bool fromFree = false;
    SquishFrameHeader freeFrame;  // as the free chain held it
    SquishBaseHeader taken;    // once a free frame left the free chain
    SquishBaseHeader planned;  // once the message is in the message chain
    FrameSet takenFrames, linkedFrames;
  };

  // Every number from 1 to the count exists.
  std::int32_t NumberAfter(std::int32_t number) override;
  bool SetAreaPath(std::string_view path);
  ShortString FileName(std::string_view extension) const;
  // Closes what OpenArea or CreateArea opened so far; answers false with the code.
  bool FailOpening(std::uint32_t code);
  std::int32_t ExistingCount() const;
  bool HasOpenMessage() const { return HasText(); }
  // A message read from its frame, whose files are still the area's.
  bool HasStoredMessage() const;
  void ForgetOpenMessage();
  // The base header as the disk holds it.
  bool ReadBaseHeader();

  // The index record, the frame and the message header of the current
  // message; false with the code when it has none that lies inside the file.
  // Every field they fill is filled anew, so only a failed open clears them.
  bool LoadMessage();
  // What decides whether a message opens: its index record, its frame, and
  // a view of its message header until the next read. False, with the code,
  // where it would not open.
  bool FindMessage(std::int32_t number, SquishIndexRecord& record, SquishFrameHeader& frame,
                   const unsigned char*& header);
  // The names of a message where the window holds them; false where only an open can tell.
  bool PeekNamesOf(std::int32_t number, MessageNames& names);
  bool FindMessageFrame(std::uint32_t offset, SquishFrameHeader& frame, const unsigned char*& header);
  void ClearMessage();
  bool ReadDeferredText(DataStream& text) override;
  // The message header with every field decoded.
  const SquishMessageHeader& Header() const;
  SquishMessageHeader& Header();

  bool WriteHeader(const SquishBaseHeader& header);

  // The write half (squish_write.cpp).
  bool SplitText(StoredMessage& stored);
  std::string MessageBytes(const StoredMessage& stored);
  SquishFrameHeader StoredFrame(const StoredMessage& stored) const;
  SquishIndexRecord StoredRecord(std::uint32_t offset);
  bool RewriteInPlace(const StoredMessage& stored);
  bool PlanOtherFrame(const StoredMessage& stored, OtherFramePlan& plan);
  bool ChooseRoom(SquishChainEdit& chains, OtherFramePlan& plan);
  bool LinkIntoMessages(SquishChainEdit& chains, OtherFramePlan& plan);
  bool WriteToOtherFrame(const StoredMessage& stored);
  void KeepWrittenFrame(std::uint32_t offset, const SquishFrameHeader& frame);

  void ReleaseOldFrame(SquishWriteSteps& steps, const FrameSet& frames, const SquishBaseHeader& planned);

  SquishChainEdit EditChains(SquishBaseHeader& planned);
  // The steps in order; once they all went to disk the base header is the planned one.
  bool RunSteps(const SquishWriteSteps& steps, std::size_t undoable, const SquishBaseHeader& planned);

  ShortString path_;  // ends in "."; empty while closed
  SquishFiles files_;
  SquishBaseHeader header_;    // the master copy while the area is open
  bool headerWritten_ = true;  // the disk holds header_
  std::int32_t indexCount_ = 0;

  // The open message.
  std::int32_t number_ = 0;  // 0: none, or deleted
  bool isNew_ = false;
  bool readWhole_ = true;
  bool terminated_ = true;  // its text is stored with a NUL after it
  std::uint32_t frameOffset_ = 0;
  SquishFrameHeader frame_;
  SquishIndexRecord record_;
  // Its message header as read, and decoded: the names and the subject at
  // once, every other field when one is first asked for (Header).
  SquishMessageHeaderBytes storedHeader_{};
  mutable SquishMessageHeader message_;
  mutable bool headerWhole_ = true;
};

}  // namespace quorvex
