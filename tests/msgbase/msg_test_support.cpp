#include "msg_test_support.h"

#include "fido/stream_factories.h"
#include "platform/file_stream.h"

namespace quorvex::testing {

std::string BuildMsgFile(const MsgFile& message) {
  std::string out;
  PutField(out, message.from, 36);
  PutField(out, message.to, 36);
  PutField(out, message.subject, 72);
  PutField(out, message.date, 20);
  PutLe16(out, message.timesRead);
  PutLe16(out, message.destNode);
  PutLe16(out, message.origNode);
  PutLe16(out, message.cost);
  PutLe16(out, message.origNet);
  PutLe16(out, message.destNet);
  PutField(out, message.reserved, 8);
  PutLe16(out, message.replyTo);
  PutLe16(out, message.attribute);
  PutLe16(out, message.nextReply);
  out += message.text;
  if (message.terminated) out.push_back('\0');
  return out;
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
