#pragma once
// A packet file while it is written: it lives as "<serial>.tmp" in its
// directory, a name no tosser picks up, and becomes "<serial>.pkt" only when
// it is complete and durable. A packet that was not published is removed
// when the object goes, so a failure never leaves a partial file behind.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "fido/buffered_file.h"
#include "fido/profile.h"
#include "fido/serial.h"
#include "fido/short_string.h"

namespace quorvex {

class PacketFile {
 public:
  // The file is made with the profile's access code.
  explicit PacketFile(const Profile& profile) : profile_(profile) {}
  ~PacketFile();
  PacketFile(const PacketFile&) = delete;
  PacketFile& operator=(const PacketFile&) = delete;

  // Answers whether the temporary file of that name may be made.
  using BeforeCreate = std::function<bool(std::string_view tempPath)>;

  // Takes serials until neither "<serial>.pkt" nor "<serial>.tmp" exists in
  // directory (joined as given), asks beforeCreate, and creates the
  // temporary file exclusively, its directory entry made durable; a name
  // taken in the meantime moves on to the next serial. False when the file
  // cannot be created or was not to be; Status() then tells why.
  bool Create(std::string_view directory, SerialGenerator& serials, const BeforeCreate& beforeCreate = nullptr);
  // The name the packet gets when it is published, and the one it has until then.
  const ShortString& FinalPath() const { return finalPath_; }
  const ShortString& TempPath() const { return tempPath_; }

  void Write(std::string_view bytes);
  // Texts are written with every NUL in them as a space.
  void WriteString(std::string_view text);  // the text, then one NUL
  void WriteLine(std::string_view text);    // the text, then one CR

  // Flushes, fsyncs and closes the file, then gives it its final name
  // without ever replacing a file. False when any step failed.
  bool Publish();
  // Bytes in the file, known once it was published.
  std::int64_t Size() const { return size_; }
  // 0 while everything succeeded, otherwise the stream status of the
  // failure (-4 for a refused rename).
  std::int32_t Status() const;
  bool Ok() const { return Status() == 0; }
  // Closes and removes a temporary file that was not published.
  void Discard();

 private:
  void WriteText(std::string_view text);
  bool TryCreate();
  bool Fail();

  const Profile& profile_;
  std::unique_ptr<BufferedFile> stream_;
  ShortString tempPath_;
  ShortString finalPath_;
  std::int32_t status_ = 0;
  std::int64_t size_ = 0;
  bool created_ = false;  // the temporary file is ours to remove
  bool published_ = false;
};

// The packet's name once the temporary file of that name is published.
std::string PublishedName(std::string_view tempPath);

}  // namespace quorvex
