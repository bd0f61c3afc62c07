#pragma once
// A *.MSG area: a directory with one file per message, 'N.msg', holding the
// 190-byte header, the text and a NUL. The numbers that exist are found by
// one directory search when the area is opened and kept in a bitmap. While
// the area is open its directory is locked against a second run.

#include <bitset>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fido/buffered_file.h"
#include "fido/directory_lock.h"
#include "fido/short_string.h"
#include "msgbase/message_base.h"
#include "msgbase/msg/msg_codes.h"
#include "msgbase/msg/msg_header.h"

namespace quorvex {

class FidoMsgBase : public MessageBase {
 public:
  // The bitmap holds the numbers 0 to 61439; a profile may allow fewer.
  static constexpr std::int32_t kNumberBits = 61440;

  explicit FidoMsgBase(const Profile& profile);
  ~FidoMsgBase() override;

  bool OpenArea(std::string_view path) override;
  bool CreateArea(std::string_view path) override;
  bool CloseArea() override;
  // Whether every message file written since the last SyncArea was made
  // durable: each is synced when it is written, since it is closed with its
  // message.
  bool SyncArea() override;
  bool MessageExists(std::int32_t number) override;
  std::int32_t CurrentUid() override { return CurrentNumber(); }
  void SeekUid(std::int32_t uid) override { SetCurrentNumber(uid); }
  bool OpenMessage() override;
  bool CloseMessage() override;
  std::int32_t HighestNumber() const override { return highestNumber_; }
  std::int32_t MessageCount() const override { return messageCount_; }

  MessageNames Names() const override;
  // The header's origin net and node, overlaid by the origin kludges.
  FidoAddress GetOrigAddress() override;
  // The destination kludges, then the header's net and node over them; a
  // zone of 0 is the origin's.
  FidoAddress GetDestAddress() override;
  // Both from the header's net and node, overlaid by the kludges in one pass.
  void GetAddresses(FidoAddress& origin, FidoAddress& destination) override;
  void SetFrom(std::string_view name) override;
  void SetTo(std::string_view name) override;
  void SetSubject(std::string_view subject) override;
  // The kludge lines, then the header's net and node numbers.
  void SetOrigAddress(const FidoAddress& address, bool newMsgId) override;
  void SetDestAddress(const FidoAddress& address) override;
  void SetAddresses(const FidoAddress& origin, const FidoAddress& destination) override;

  bool TestAttribute(MessageAttribute attribute) const override;
  void SetAttribute(MessageAttribute attribute, bool on) override;
  void GetDateWritten(TimeStamp& date) const override;
  void GetDateArrived(TimeStamp&) const override {}  // the format keeps no arrival date
  void SetDateWritten(const TimeStamp& date) override;
  void SetDateArrived(const TimeStamp&) override {}
  bool WriteMessage() override;
  // The 72 bytes of the header's subject field, in place.
  bool WriteSubject() override;
  std::uint32_t WriteFailureCode() const override { return kMsgCannotWrite; }
  std::uint32_t TextFailureCode() const override { return kMsgCannotOpen; }

  bool CreateMessage() override;
  bool DeleteMessage() override;
  std::int32_t GetLastRead(std::int32_t user) override;
  void SetLastRead(std::int32_t user, std::int32_t value) override;

  // The area directory, ending in a separator while the area is open.
  const ShortString& Directory() const { return directory_; }

 private:
  void SetAreaDirectory(std::string_view path);
  // Lets go of what OpenArea or CreateArea took so far; answers false with the code.
  bool FailOpening(std::uint32_t code);
  bool HoldsEveryFileName() const;
  // The numbers of the listing; false when the listing could not be read
  // whole, which would hide messages.
  bool ScanDirectory();
  // The directory scanned under its lock.
  bool LockAndScan();
  void MarkNumber(std::int32_t number, bool exists);
  bool IsAreaNumber(std::int32_t number) const;
  bool IsCurrentInArea();
  ShortString MessageFileName(std::int32_t number) const;
  // The header of the file; false when it cannot hold a header.
  bool LoadHeader(BufferedFile& file);
  bool ReadDeferredText(DataStream& text) override;
  bool RewriteFile(BufferedFile& file, std::string_view bytes);
  void MakeDurable(BufferedFile& file);
  void SetHeaderOrigin(const FidoAddress& address);
  void SetHeaderDestination(const FidoAddress& address);

  ShortString directory_;
  DirectoryLock lock_;  // while the area is open
  std::bitset<kNumberBits> numbers_;
  std::int32_t messageCount_ = 0;
  std::int32_t highestNumber_ = 0;
  std::unique_ptr<BufferedFile> messageFile_;
  std::int32_t storedTextSize_ = 0;  // the text and its terminator, as the file held them at the open
  bool writesDurable_ = true;        // since the last SyncArea
  MsgHeader header_;
};

}  // namespace quorvex
