#include "msg_test_support.h"

#include "fido/stream_factories.h"
#include "platform/file_stream.h"

namespace quorvex::testing {

MsgFile SampleMsgFile() {
  MsgFile message;
  message.from = "Allfix";
  message.to = "All";
  message.subject = "New file echo auto-added";
  message.date = "01 Jan 99  12:34:56";
  message.timesRead = 3;
  message.destNode = 7;
  message.origNode = 12;
  message.cost = 0x1234;
  message.origNet = 50;
  message.destNet = 60;
  message.reserved = std::string("\x02\x00\x02\x00\x00\x00\x03\x00", 8);
  message.replyTo = 0xBEEF;
  message.attribute = 0x0101;
  message.nextReply = 0xCAFE;
  message.text = "\x01MSGID: 2:50/12 1a2b3c4d\rline one\r\nline two\r";
  return message;
}

TextFixture::TextFixture(std::string_view text, const Profile& profile)
    : base_(std::make_unique<FidoMsgBase>(profile)) {
  EXPECT_TRUE(base_->CreateArea(dir_ / "area"));
  EXPECT_TRUE(base_->CreateMessage());
  base_->TextStream()->Write(text.data(), static_cast<std::int32_t>(text.size()));
  base_->SetTextPos(0);
}

std::string TextOf(MessageBase& base) {
  DataStream& text = *base.TextStream();
  const std::int32_t position = text.GetPos();
  std::string bytes(static_cast<std::size_t>(text.GetSize()), '\0');
  text.Seek(0);
  text.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  text.Seek(position);
  return bytes;
}

ScopedStreamFactories::ScopedStreamFactories() = default;

ScopedStreamFactories::~ScopedStreamFactories() { InstallStandardStreamFactories(Profile::os2); }

namespace {

// A real file underneath; the fault decides which writes and flushes fail.
class FaultyStream : public DataStream {
 public:
  FaultyStream(std::unique_ptr<DataStream> file, Fault fault) : file_(std::move(file)), fault_(fault) {
    status_ = file_->Status();
  }

  std::int32_t Read(void* buf, std::int32_t count) override { return Take(file_->Read(buf, count)); }
  void Write(const void* buf, std::int32_t count) override {
    if (status_ != 0) return;
    ++writes_;
    if (fault_.failingWrite != 0 && writes_ >= fault_.failingWrite) {
      status_ = platform::kStatusWriteError;
      return;
    }
    file_->Write(buf, count);
    Take(0);
  }
  void Seek(std::int32_t position) override {
    file_->Seek(position);
    Take(0);
  }
  std::int32_t GetPos() override { return file_->GetPos(); }
  std::int32_t GetSize() override { return file_->GetSize(); }
  void Flush() override {
    if (fault_.flushFails) {
      status_ = platform::kStatusWriteError;
      return;
    }
    file_->Flush();
    Take(0);
  }
  void Truncate() override {
    file_->Truncate();
    Take(0);
  }
  void Reset() override {
    file_->Reset();
    status_ = 0;
  }

 private:
  // Keeps a failure of ours; otherwise the file's status.
  std::int32_t Take(std::int32_t result) {
    if (status_ == 0) status_ = file_->Status();
    return result;
  }

  std::unique_ptr<DataStream> file_;
  Fault fault_;
  int writes_ = 0;
};

}  // namespace

ScopedFaultyFiles::ScopedFaultyFiles(Fault fault) {
  const BufferedFileFactory standard = NewBufferedFile;
  NewBufferedFile = [standard, fault](std::string_view name, int mode) -> std::unique_ptr<DataStream> {
    return std::make_unique<FaultyStream>(standard(name, mode), fault);
  };
}

}  // namespace quorvex::testing
