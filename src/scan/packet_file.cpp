#include "scan/packet_file.h"

#include <algorithm>

#include "fido/file_helpers.h"

namespace quorvex {

namespace {

constexpr std::string_view kTempExtension = ".tmp";
constexpr std::string_view kPacketExtension = ".pkt";
constexpr std::size_t kFileNameLength = 8 + 4;  // serial and extension

constexpr char kNul = '\0';
constexpr char kCr = '\r';

}  // namespace

PacketFile::~PacketFile() { Discard(); }

bool PacketFile::Create(std::string_view directory, SerialGenerator& serials, const BeforeCreate& beforeCreate) {
  // A cut name could lose its extension and make both names one.
  if (directory.size() + kFileNameLength > ShortString::kMax) {
    finalPath_ = ShortString(directory) + serials.Next() + kPacketExtension;
    status_ = kStatusOpenError;
    return false;
  }
  for (;;) {
    const ShortString base = ShortString(directory) + serials.Next();
    tempPath_ = base + kTempExtension;
    finalPath_ = base + kPacketExtension;
    if (FileExists(finalPath_) || FileExists(tempPath_)) continue;
    if (beforeCreate && !beforeCreate(tempPath_.view())) {
      status_ = kStatusWriteError;
      return false;
    }
    if (TryCreate()) return true;
    // Only a name taken since the check moves on; any other failure is final.
    if (!FileExists(tempPath_)) return false;
  }
}

// The new name is made durable at once: a journal may tell from it alone
// that the packet has not gone out yet.
bool PacketFile::TryCreate() {
  stream_ = std::make_unique<BufferedFile>(tempPath_.view(), kModeCreateNew, profile_);
  status_ = stream_->Status();
  created_ = status_ == kStatusOk;
  if (!created_) {
    stream_.reset();
    return false;
  }
  if (SyncDirectoryEntry(tempPath_.view())) return true;
  status_ = kStatusWriteError;
  Discard();
  return false;
}

void PacketFile::Write(std::string_view bytes) {
  stream_->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

void PacketFile::WriteString(std::string_view text) {
  WriteText(text);
  Write(std::string_view(&kNul, 1));
}

void PacketFile::WriteLine(std::string_view text) {
  WriteText(text);
  Write(std::string_view(&kCr, 1));
}

// A NUL inside a text would end it early and make tossers refuse the packet.
void PacketFile::WriteText(std::string_view text) {
  for (std::size_t nul; (nul = text.find(kNul)) != std::string_view::npos; text.remove_prefix(nul + 1)) {
    Write(text.substr(0, nul));
    Write(" ");
  }
  Write(text);
}

bool PacketFile::Publish() {
  if (!Ok() || !stream_->Sync()) return Fail();
  size_ = stream_->GetSize();
  if (!stream_->Close()) return Fail();
  stream_.reset();
  if (!PublishFile(tempPath_.view(), finalPath_.view())) return Fail();
  published_ = true;
  return true;
}

std::int32_t PacketFile::Status() const {
  if (status_ != kStatusOk || !stream_) return status_;
  return stream_->Status();
}

bool PacketFile::Fail() {
  status_ = stream_ ? stream_->Status() : kStatusOk;
  // A refused fsync or rename leaves no status in the stream; it is still a
  // write that did not happen.
  if (status_ == kStatusOk) status_ = kStatusWriteError;
  return false;
}

void PacketFile::Discard() {
  if (!created_ || published_) return;
  if (stream_) {
    stream_->Close();
    stream_.reset();
  }
  EraseFile(tempPath_.view());
  created_ = false;
}

std::string PublishedName(std::string_view tempPath) {
  std::string name(tempPath.substr(0, tempPath.size() - std::min(tempPath.size(), kTempExtension.size())));
  return name.append(kPacketExtension);
}

}  // namespace quorvex
