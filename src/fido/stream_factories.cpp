#include "fido/stream_factories.h"

#include "fido/buffered_file.h"
#include "fido/memory_stream.h"
#include "fido/short_string.h"
#include "platform/file_system.h"

namespace quorvex {

namespace {

constexpr std::uint16_t kEveryAttribute = 0x3F;

// Captures only a pointer, so installing a factory never allocates.
BufferedFileFactory BufferedFilesFor(const Profile& profile) {
  return [profile = &profile](std::string_view name, int mode) -> std::unique_ptr<DataStream> {
    return std::make_unique<BufferedFile>(name, mode, profile->AccessCode(mode));
  };
}

std::unique_ptr<DataStream> MakeMemoryStream(std::int32_t /*limit: the stream grows as needed*/) {
  return std::make_unique<MemoryStream>();
}

std::unique_ptr<FileFinder> MakeFileFinder() { return std::make_unique<FileFinder>(); }

bool FindsAnything(std::string_view pattern) {
  const std::unique_ptr<FileFinder> finder = NewFileFinder();
  const bool found = finder->FindFirst(pattern, kEveryAttribute);
  finder->FindClose();
  return found;
}

}  // namespace

// Usable before start-up installs the build's own: the full-featured profile.
BufferedFileFactory NewBufferedFile = BufferedFilesFor(Profile::os2);
MemoryStreamFactory NewMemoryStream = MakeMemoryStream;
FileFinderFactory NewFileFinder = MakeFileFinder;

void InstallStandardStreamFactories(const Profile& profile) {
  NewBufferedFile = BufferedFilesFor(profile);
  NewMemoryStream = MakeMemoryStream;
  NewFileFinder = MakeFileFinder;
}

bool DirectoryExists(std::string_view path) {
  // A directory always lists "." and "..", so an empty one is found too.
  return FindsAnything((ShortString(path) + "*.*").view());
}

bool PathExists(std::string_view name) { return FindsAnything(name); }

bool EraseFile(std::string_view name) {
  int err = 0;
  return platform::RemoveFile(name, err);
}

}  // namespace quorvex
