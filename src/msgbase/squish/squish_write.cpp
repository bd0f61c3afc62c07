// The write half of a Squish area: a message put back in its frame or
// moved to another, a new one appended, one deleted, a mark of the subject
// alone; each a sequence of writes that leaves the chains sound for a reader
// at every step.

#include <algorithm>
#include <string>
#include <vector>

#include "fido/record_codec.h"
#include "fido/termination_hold.h"
#include "msgbase/squish/squish_base.h"
#include "msgbase/squish/squish_chains.h"
#include "msgbase/squish/squish_control.h"
#include "msgbase/squish/squish_name_hash.h"
#include "msgbase/squish/squish_write_steps.h"
#include "msgbase/zero_terminated_field.h"

namespace quorvex {

namespace {

// Whether two frames, each its header and its room, share a byte.
bool FramesOverlap(std::uint32_t a, std::uint32_t roomA, std::uint32_t b, std::uint32_t roomB) {
  return std::uint64_t{a} < std::uint64_t{b} + kSquishFrameHeaderSize + roomB &&
         std::uint64_t{b} < std::uint64_t{a} + kSquishFrameHeaderSize + roomA;
}

}  // namespace

bool SquishBase::SplitText(StoredMessage& stored) {
  const std::string text = WholeText();
  std::size_t bodyStart = 0;
  if (!ControlOfKludgeLines(text, stored.control, bodyStart)) return false;
  stored.body = text.substr(bodyStart);
  if (stored.body.size() > static_cast<std::size_t>(kMaxTextSize)) return false;
  stored.msgLength = static_cast<std::uint32_t>(kSquishMessageHeaderSize + stored.control.size() +
                                                stored.body.size() + (terminated_ ? 1 : 0));
  return true;
}

// The header fields a write recomputes, then the header, the control
// information and the body. The kludges overlay the stored addresses, so an
// address that no kludge names is kept.
std::string SquishBase::MessageBytes(const StoredMessage& stored) {
  SquishMessageHeader& message = Header();
  ApplyKludges(message.orig, message.dest);
  message.utc_ofs = 0;
  TimeStamp written;
  GetDateWritten(written);
  SetFieldText(message.ftsc_date, FtsDate(written));
  const SquishMessageHeaderBytes header = EncodeSquishMessageHeader(message);
  std::string bytes(RecordView(header));
  bytes += stored.control;
  bytes += stored.body;
  if (terminated_) bytes.push_back('\0');
  return bytes;
}

SquishChainEdit SquishBase::EditChains(SquishBaseHeader& planned) {
  return SquishChainEdit(planned, static_cast<std::uint64_t>(files_.DataSize()),
                         [this](std::uint32_t offset, SquishFrameHeader& frame) {
                           return files_.ReadFrameHeader(offset, frame);
                         });
}

// A failure among the first undoable steps, which nothing refers to yet,
// cuts the files back to where they ended; after that, what was written
// stays, and every chain is sound as far as it got. Either way the base
// header is taken again as the disk holds it.
bool SquishBase::RunSteps(const SquishWriteSteps& steps, std::size_t undoable, const SquishBaseHeader& planned) {
  const std::int64_t dataSize = files_.DataSize();
  const std::int64_t indexSize = files_.IndexSize();
  const std::vector<SquishWriteSteps::Step>& list = steps.Steps();
  for (std::size_t step = 0; step < list.size(); ++step) {
    const bool toIndex = list[step].toIndex;
    if (toIndex ? files_.WriteIndex({list[step].place}) : files_.WriteData({list[step].place})) continue;
    if (step < undoable) files_.CutBack(dataSize, indexSize);
    ReadBaseHeader();
    return Fail(toIndex ? kSquishIndexFailed : kSquishFrameFailed);
  }
  header_ = planned;
  headerWritten_ = true;
  return true;
}

void SquishBase::KeepWrittenFrame(std::uint32_t offset, const SquishFrameHeader& frame) {
  frameOffset_ = offset;
  frame_ = frame;
  isNew_ = false;
}

bool SquishBase::HasStoredMessage() const {
  return IsOpened() && HasOpenMessage() && number_ != 0 && !isNew_ && files_.StillInPlace();
}

// One write of the subject field: the message header lies inside the file,
// as its open found it.
bool SquishBase::WriteSubject() {
  if (!HasStoredMessage() || files_.PastDataEnd(frameOffset_, kSquishMessageHeaderSize)) {
    return Fail(kSquishFrameFailed);
  }
  const TerminationHold holdTermination;
  const std::int64_t at = std::int64_t{frameOffset_} + kSquishFrameHeaderSize + kSquishSubjectOffset;
  if (!files_.WriteData({Placed{at, std::string(message_.subj.data(), message_.subj.size())}})) {
    return Fail(kSquishFrameFailed);
  }
  return true;
}

bool SquishBase::WriteMessage() {
  if (!IsOpened() || !HasOpenMessage() || number_ == 0 || !files_.StillInPlace()) return Fail(kSquishFrameFailed);
  StoredMessage stored;
  // A message read only in part, or one that would not read back whole, is not written.
  if (!TextReadWhole() || !readWhole_ || !SplitText(stored)) return Fail(kSquishFrameFailed);
  const TerminationHold holdTermination;
  if (!isNew_ && frame_.frame_length >= stored.msgLength) return RewriteInPlace(stored);
  return WriteToOtherFrame(stored);
}

SquishFrameHeader SquishBase::StoredFrame(const StoredMessage& stored) const {
  SquishFrameHeader frame = frame_;
  frame.id = kSquishFrameId;
  frame.msg_length = stored.msgLength;
  frame.clen = static_cast<std::uint32_t>(stored.control.size());
  frame.frame_type = kSquishMessageFrame;
  frame.rsvd = 0;
  return frame;
}

SquishIndexRecord SquishBase::StoredRecord(std::uint32_t offset) {
  SquishIndexRecord record = record_;
  record.ofs = offset;
  record.hash = NameHash(GetTo());
  return record;
}

// One write of the frame stores the message; the index record follows only
// when the addressee, and so its hash, changed.
bool SquishBase::RewriteInPlace(const StoredMessage& stored) {
  if (files_.PastDataEnd(frameOffset_, frame_.frame_length)) return Fail(kSquishFrameFailed);
  const SquishFrameHeader frame = StoredFrame(stored);
  Placed place = SquishFiles::FramePlace(frameOffset_, frame);
  place.bytes += MessageBytes(stored);
  if (!files_.WriteData({place})) return Fail(kSquishFrameFailed);
  KeepWrittenFrame(frameOffset_, frame);
  const SquishIndexRecord record = StoredRecord(frameOffset_);
  if (record != record_ && files_.WriteIndex({SquishFiles::IndexPlace(number_ - 1, record)})) record_ = record;
  return true;
}

// Every frame the move touches is checked, and every edit of the chains
// planned, before anything is written.
bool SquishBase::PlanOtherFrame(const StoredMessage& stored, OtherFramePlan& plan) {
  plan.frame = StoredFrame(stored);
  plan.planned = header_;
  SquishChainEdit chains = EditChains(plan.planned);
  if ((!isNew_ && !chains.FitsInFile(frameOffset_, frame_.frame_length)) || !ChooseRoom(chains, plan)) return false;
  plan.taken = plan.planned;
  plan.takenFrames = chains.TakeChanged();
  if (!plan.fromFree) plan.planned.end_frame = plan.target + kSquishFrameHeaderSize + plan.frame.frame_length;
  if (!LinkIntoMessages(chains, plan)) return false;
  plan.linkedFrames = chains.TakeChanged();
  // Frames that overlap are damage: writing one would overwrite the other.
  for (const FrameSet* frames : {&plan.takenFrames, &plan.linkedFrames}) {
    for (const auto& [offset, frame] : *frames) {
      if (offset != plan.target && FramesOverlap(offset, frame.frame_length, plan.target, plan.frame.frame_length)) {
        return false;
      }
    }
  }
  if (isNew_) {
    plan.planned.num_msg = std::max(plan.planned.num_msg, static_cast<std::uint32_t>(number_));
    plan.planned.high_msg = plan.planned.num_msg;
    plan.planned.uid = std::max(plan.planned.uid, Header().umsgid + 1);
  }
  return true;
}

// The first free frame that holds the message, or the end of the file.
bool SquishBase::ChooseRoom(SquishChainEdit& chains, OtherFramePlan& plan) {
  const std::uint32_t length = plan.frame.msg_length;
  SquishFrameHeader freeFrame;
  if (!chains.FirstFit(length, plan.target, freeFrame)) return false;
  plan.fromFree = plan.target != 0;
  if (plan.fromFree) {
    plan.frame.frame_length = freeFrame.frame_length;
    plan.freeFrame = freeFrame;
    return chains.Unlink(SquishChain::Free, plan.target, freeFrame);
  }
  plan.target = plan.planned.end_frame;
  plan.frame.frame_length = length;
  // An end_frame inside the file would append over frames, one past its end
  // would leave a hole that no chain walks (and the file as large as it says).
  // The frame must end where a 32-bit end_frame can still point.
  return plan.target >= kSquishBaseHeaderSize && plan.target == files_.DataSize() &&
         std::int64_t{plan.target} + kSquishFrameHeaderSize + length <= kMaxAreaFileSize;
}

// A new message ends the message chain; a moved one takes the place of its
// old frame, which joins the end of the free chain.
bool SquishBase::LinkIntoMessages(SquishChainEdit& chains, OtherFramePlan& plan) {
  if (isNew_) {
    plan.frame.prev_frame = plan.planned.last_frame;
    plan.frame.next_frame = 0;
  } else if (!chains.Unlink(SquishChain::Messages, frameOffset_, frame_)) {
    return false;
  }
  SquishFrameHeader released = frame_;
  return chains.LinkBetween(SquishChain::Messages, plan.target, plan.frame) &&
         (isNew_ || chains.Release(frameOffset_, released));
}

// Each write leaves the chains sound for a reader that follows next_frame,
// or the index: the message goes into room no chain refers to, the room is
// claimed (end_frame grows, or the free frame leaves the free chain), the
// frame before it points at it, the index record makes it whole for readers
// by number (for a new one, the count behind it), the frame after it points
// back, and last the old frame joins the free chain. Until the room is
// claimed a failure leaves the files as they were.
bool SquishBase::WriteToOtherFrame(const StoredMessage& stored) {
  using Header = SquishBaseHeader;
  OtherFramePlan plan;
  if (!PlanOtherFrame(stored, plan)) return Fail(kSquishFrameFailed);
  const SquishIndexRecord record = StoredRecord(plan.target);
  const std::string message = MessageBytes(stored);
  const Placed frameHeader = SquishFiles::FramePlace(plan.target, plan.frame);
  const Header& planned = plan.planned;
  SquishWriteSteps steps(header_);
  if (plan.fromFree) {
    steps.Data({std::int64_t{plan.target} + kSquishFrameHeaderSize, message});
    steps.FrameOrFields(plan.freeFrame.prev_frame, plan.takenFrames, plan.taken, {&Header::free_frame});
    steps.FrameOrFields(plan.freeFrame.next_frame, plan.takenFrames, plan.taken, {&Header::last_free_frame});
    steps.Data(frameHeader);
  } else {
    steps.Data({plan.target, frameHeader.bytes + message});
    steps.Fields(planned, {&Header::end_frame});
  }
  constexpr std::size_t kUndoable = 2;  // the room and its claim
  steps.FrameOrFields(plan.frame.prev_frame, plan.linkedFrames, planned, {&Header::begin_frame});
  steps.Index(SquishFiles::IndexPlace(number_ - 1, record));
  steps.FrameOrFields(plan.frame.next_frame, plan.linkedFrames, planned,
                      {&Header::last_frame, &Header::num_msg, &Header::high_msg, &Header::uid});
  if (!isNew_) ReleaseOldFrame(steps, plan.linkedFrames, planned);
  steps.Rest(planned);
  if (!RunSteps(steps, kUndoable, planned)) return false;
  record_ = record;
  indexCount_ = std::max(indexCount_, number_);
  KeepWrittenFrame(plan.target, plan.frame);
  return true;
}

// The frame of the open message becomes a free frame before the free chain
// reaches it.
void SquishBase::ReleaseOldFrame(SquishWriteSteps& steps, const FrameSet& frames, const SquishBaseHeader& planned) {
  const SquishFrameHeader& released = frames.at(frameOffset_);
  steps.Frame(frameOffset_, released);
  steps.FrameOrFields(released.prev_frame, frames, planned, {&SquishBaseHeader::free_frame});
  steps.Fields(planned, {&SquishBaseHeader::last_free_frame});
}

bool SquishBase::CreateMessage() {
  if (!IsOpened()) return false;
  ForgetOpenMessage();
  const std::int32_t number = ExistingCount() + 1;
  SetCurrentNumber(number);
  frameOffset_ = 0;
  message_ = SquishMessageHeader{};
  headerWhole_ = true;
  message_.attr = kSquishUidValid;
  message_.umsgid = header_.uid++;
  headerWritten_ = false;
  frame_ = SquishFrameHeader{};
  frame_.id = kSquishFrameId;
  record_ = SquishIndexRecord{};
  record_.umsgid = message_.umsgid;
  StartText();
  number_ = number;
  isNew_ = true;
  terminated_ = true;
  readWhole_ = true;
  return true;
}

// The index loses the record first: from then on the message is gone,
// whatever happens to the chains behind it. They are joined in an order
// that keeps them sound for a reader that follows next_frame.
bool SquishBase::DeleteMessage() {
  using Header = SquishBaseHeader;
  if (!IsOpened() || !HasOpenMessage() || isNew_ || number_ == 0) return false;
  Header planned = header_;
  SquishChainEdit chains = EditChains(planned);
  SquishFrameHeader released = frame_;
  if (!chains.FitsInFile(frameOffset_, frame_.frame_length) ||
      !chains.Unlink(SquishChain::Messages, frameOffset_, frame_) || !chains.Release(frameOffset_, released)) {
    return Fail(kSquishFrameFailed);
  }
  planned.num_msg = planned.num_msg > 0 ? planned.num_msg - 1 : 0;
  planned.high_msg = planned.num_msg;
  const TerminationHold holdTermination;
  const bool removed = files_.RemoveIndexRecord(number_ - 1);
  indexCount_ = files_.IndexCount();
  if (!removed) return Fail(kSquishIndexFailed);
  SetCurrentNumber(number_ - 1);
  number_ = 0;
  const FrameSet frames = chains.TakeChanged();
  SquishWriteSteps steps(header_);
  steps.Fields(planned, {&Header::num_msg, &Header::high_msg});
  steps.FrameOrFields(frame_.prev_frame, frames, planned, {&Header::begin_frame});
  steps.FrameOrFields(frame_.next_frame, frames, planned, {&Header::last_frame});
  ReleaseOldFrame(steps, frames, planned);
  steps.Rest(planned);
  return RunSteps(steps, 0, planned);
}

}  // namespace quorvex
